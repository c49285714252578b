#include "engine/render/texture_upload.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/render/mip_level.h"

namespace tumble {

void uploadTexture(const Texture& t, unsigned id) {
    glBindTexture(GL_TEXTURE_2D, id);
    // GL's first row is the bottom one, where uv v = 0 samples: flip the top-first pixels.
    const size_t row = static_cast<size_t>(t.width()) * 4;
    std::vector<std::uint8_t> flipped(t.pixels().size());
    for (int y = 0; y < t.height(); ++y)
        std::copy_n(&t.pixels()[static_cast<size_t>(t.height() - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Display values, as the screen and render textures hold them; shaders decode them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const bool mips = t.filter() == Texture::Filter::Trilinear;
    if (mips) {
        // Down to 1x1, made here: glGenerateMipmap would have a software rasteriser compile
        // blit shaders for each new size class, a third of its start-up.
        std::vector<std::uint8_t> level = std::move(flipped);
        int w = t.width(), h = t.height();
        for (GLint i = 1; w > 1 || h > 1; ++i) {
            level = nextMipLevel(level, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
    }
    const GLint mag = t.filter() == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    auto wrap = [](Texture::Wrap w) -> GLint { return w == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(t.wrapU()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(t.wrapV()));
}

}  // namespace tumble
