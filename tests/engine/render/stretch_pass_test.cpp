/*
 * Enlarges a small pattern twice, once through StretchPass and once with glBlitFramebuffer, and
 * compares the results byte by byte. Target supplies the offscreen textures for the source and
 * both results, and reads the results back. All of it needs the GL context, so open() comes first,
 * and the targets are locals that go before the fixture tears down.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/stretch_pass.h"
#include "tests/engine/render/render_window_fixture.h"

namespace tumble {
namespace {

using StretchGl = test::RenderWindow;

// A colour texture of its own framebuffer, filtered as the scene's is.
struct Target {
    GLuint texture = 0, fbo = 0;
    int width, height;
    // Leaves its own framebuffer bound for reading and drawing, so callers bind what they need
    // afterwards. Without pixels the contents stay undefined until drawn.
    Target(int w, int h, const std::vector<std::uint8_t>* pixels = nullptr) : width(w), height(h) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        if (pixels) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // At 2.5 times, the first pixel's centre falls at 0.5 / 2.5 = 0.2 texels, before the first
        // texel's centre at 0.5. Clamping blends in the edge texel again, where repeating would
        // bring in the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
    }
    std::vector<std::uint8_t> read() const {
        std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
};

// The stretch stands in for a linear blit: every window pixel must come out as the blit makes
// it, at a ratio that puts pixel centres between texels (an offset, flip or wrong filter
// shows at once on a pattern of sharp steps).
TEST_F(StretchGl, StretchesATextureAsALinearBlitDoes) {
    ASSERT_NO_FATAL_FAILURE(open(64, 64, 1));
    std::string error;
    StretchPass stretch(&error);
    ASSERT_TRUE(stretch.ready()) << error;

    const int sw = 16, sh = 12, dw = 40, dh = 30;  // 2.5 times each way
    std::vector<std::uint8_t> pattern(static_cast<size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            std::uint8_t* p = &pattern[(static_cast<size_t>(y) * sw + x) * 4];
            // Red steps unevenly along both axes, green alternates between 0 and 255, and blue
            // climbs with y alone to 220, so a vertical flip shows.
            p[0] = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
            p[1] = static_cast<std::uint8_t>(((x + y) % 2) * 255);
            p[2] = static_cast<std::uint8_t>(y * 20);
            p[3] = 255;
        }
    Target source(sw, sh, &pattern);
    Target stretched(dw, dh), blitted(dw, dh);

    // The pass draws into whichever framebuffer is bound, and that is still the one of the Target
    // made last.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stretched.fbo);
    stretch.draw(source.texture, dw, dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blitted.fbo);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    const std::vector<std::uint8_t> a = stretched.read(), b = blitted.read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    int worst = 0, worstAt = 0;
    // Four bytes make a pixel: byte 1000 is pixel 250, reported as (10, 6) at 40 to a row.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > worst) worst = std::abs(a[i] - b[i]), worstAt = static_cast<int>(i / 4);
    EXPECT_LE(worst, 1) << "pixel (" << worstAt % dw << ", " << worstAt / dw << ") differs by " << worst;
    // A call that fails is ignored by GL, and the pictures compared might then not be the ones
    // intended.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tumble
