/*
 * Reads the window's framebuffer into an image, turns it top row first and makes it opaque;
 * framebuffer 0 stays bound for reading afterwards.
 */
#include "engine/render/window_capture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace tumble {

Image captureWindow(int pixelWidth, int pixelHeight) {
    if (!SDL_GL_GetCurrentContext() || pixelWidth <= 0 || pixelHeight <= 0) return {};
    Image img(pixelWidth, pixelHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must be packed with no padding to match the image: an alignment of 8 would stretch a
    // 3-pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL reads bottom row first; images keep the top row first.
    const size_t row = static_cast<size_t>(pixelWidth) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in, so an odd height leaves its middle row in place: of 5 rows,
    // 0 and 4 swap, then 1 and 3.
    for (int y = 0; y < pixelHeight / 2; ++y) {
        std::uint8_t* a = &img.rgba[y * row];
        std::uint8_t* b = &img.rgba[(pixelHeight - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window is opaque
    return img;
}

}  // namespace tumble
