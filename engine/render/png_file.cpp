/*
 * Converts between RGBA8 images and encoded image data, in a file or in memory, with stb doing the
 * coding. Both readers copy stb's pixels into an Image and free stb's buffer before returning, so
 * callers never own stb memory. Failure is reported by value: the readers return nullopt and fill
 * the caller's message, writePng returns the message itself, and encodePng returns an empty
 * string.
 */
#include "engine/render/png_file.h"

#include <cerrno>
#include <cstring>

// The single home of stb's image code in the engine; its headers are not ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace tumble {

std::optional<Image> readImageFile(const std::string& path, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open image '" + path + "': " + std::strerror(errno);
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any source to four channels; `channels` receives the source's
    // own count, so the copy below must size by 4.
    stbi_uc* data = stbi_load_from_file(f, &w, &h, &channels, 4);
    std::fclose(f);
    if (!data) {
        *error = "cannot read image '" + path + "': " + stbi_failure_reason() + " (expected a PNG file)";
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    // Widened before multiplying: 30000x20000 pixels make 2,400,000,000 bytes, more than a 32-bit
    // int holds.
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

std::string writePng(const Image& image, const std::string& path) {
    if (image.empty()) return "cannot write '" + path + "': the image is empty";
    bool opaque = true;
    // Alpha is every fourth byte from index 3; one value below 255 keeps the alpha channel for the
    // whole image.
    for (size_t i = 3; i < image.rgba.size(); i += 4) opaque = opaque && image.rgba[i] == 255;
    int ok = 0;
    // Cleared so that the message below cannot report an error left by an earlier call.
    errno = 0;
    if (opaque) {
        std::vector<std::uint8_t> rgb;
        // Three of every four bytes are kept: a 2x2 image shrinks from 16 to 12.
        rgb.reserve(image.rgba.size() / 4 * 3);
        for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i] + 3);
        ok = stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3);
    } else {
        ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
    }
    if (!ok) return "cannot write '" + path + "': " + (errno ? std::strerror(errno) : "stb_image_write failed");
    return {};
}

std::optional<Image> decodeImage(std::string_view bytes, const std::string& what, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        *error = "cannot read image " + what + ": " + stbi_failure_reason() + " (expected PNG data)";
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

std::string encodePng(const Image& image) {
    if (image.empty()) return {};
    int len = 0;
    // Unlike writePng, this keeps alpha even when every pixel is opaque.
    unsigned char* png = stbi_write_png_to_mem(image.rgba.data(), image.width * 4, image.width, image.height, 4, &len);
    if (!png) return {};
    // Built with an explicit length, since PNG data contains zero bytes.
    std::string out(reinterpret_cast<const char*>(png), static_cast<size_t>(len));
    STBIW_FREE(png);
    return out;
}

}  // namespace tumble
