#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/render/driver_allocations.h"
#include "engine/render/mip_level.h"
#include "render_window_fixture.h"

namespace tumble {
namespace {

std::vector<std::uint8_t> noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (auto& b : px) b = static_cast<std::uint8_t>(rng() & 255);
    return px;
}

TEST(MipLevel, HalvesEachSideDownToOneAndBlendsWhatItCovers) {
    // 2x2 -> 1x1: the four texels' mean, each of the three blends rounded half up (so 10,
    // 20, 30 and 41 give 26, not 25).
    EXPECT_EQ(nextMipLevel({0, 10, 255, 1, 1, 20, 255, 2, 2, 30, 0, 3, 4, 41, 0, 4}, 2, 2),
              (std::vector<std::uint8_t>{2, 26, 128, 3}));
    // An odd side drops its last texel's half: 3 wide -> 1, the middle texel exactly.
    EXPECT_EQ(nextMipLevel({10, 0, 0, 0, 200, 0, 0, 0, 30, 0, 0, 0}, 3, 1), (std::vector<std::uint8_t>{200, 0, 0, 0}));
    struct Case {
        int w, h, outW, outH;
    } cases[] = {{4, 64, 2, 32}, {1, 77, 1, 38}, {255, 3, 127, 1}, {1, 1, 1, 1}, {13, 11, 6, 5}};
    for (const Case& c : cases) {
        const auto out = nextMipLevel(noise(c.w, c.h, 1), c.w, c.h);
        EXPECT_EQ(out.size(), static_cast<size_t>(c.outW) * c.outH * 4) << c.w << "x" << c.h;
    }
    // A flat colour stays itself at every size.
    std::vector<std::uint8_t> flat(7 * 5 * 4);
    for (size_t i = 0; i < flat.size(); ++i) flat[i] = static_cast<std::uint8_t>(i % 4 * 60 + 7);
    const auto flatOut = nextMipLevel(flat, 7, 5);
    for (size_t i = 0; i < flatOut.size(); ++i) EXPECT_EQ(flatOut[i], i % 4 * 60 + 7) << "byte " << i;
}

class MipLevelOnGl : public test::RenderWindow {};

// The renderer uploads these levels in place of glGenerateMipmap; on Mesa's rasteriser, where
// the screenshots are taken, they must be the very texels it would have made.
TEST_F(MipLevelOnGl, MatchesWhatMesasRasteriserGenerates) {
    ASSERT_NO_FATAL_FAILURE(open(16, 16, 1));
    const std::string gl = app->glRenderer();
    if (gl.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "the levels are pinned to Mesa's, not " << gl;
    struct Size {
        int w, h;
    } sizes[] = {{64, 64}, {4, 64}, {128, 112}, {96, 128}, {5, 7}, {13, 11}, {37, 23}, {19, 1}, {1, 77}};
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glGenFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (const Size& s : sizes) {
        const auto base = noise(s.w, s.h, static_cast<unsigned>(s.w * 1000 + s.h));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.w, s.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.data());
        {
            DriverAllocations driver;  // the driver keeps the shaders it builds for this
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        // Two levels down: the second is made from the driver's first, and from ours.
        std::vector<std::uint8_t> ours = base;
        int w = s.w, h = s.h;
        for (int level = 1; level <= 2; ++level) {
            ours = nextMipLevel(ours, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
            std::vector<std::uint8_t> theirs(ours.size());
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            EXPECT_EQ(ours, theirs) << s.w << "x" << s.h << ", level " << level;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tumble
