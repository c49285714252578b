#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/demo_scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_file.h"
#include "engine/render/quality_tier.h"
#include "engine/render/screenshot.h"
#include "tests/engine/render/render_window_fixture.h"
#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

using test::around;
using test::luminance;
using test::str;

using RenderScreenshot = test::RenderWindow;

/// Whether a colour reads as the demo ball's coral, lit or in its own shade.
bool coral(const Color& c) { return c.r > 0.6f && c.r - c.g > 0.3f && c.r - c.b > 0.3f; }

/// The ball's shadow falls on the wall along the light, darker than open wall.
void expectShadowOnTheWall(const Image& img, const DemoScene& demo) {
    const Camera& cam = *demo.camera;
    const vec3 ball = demo.hero->transform().position();
    const vec3 light = demo.light->direction();
    const vec3 shadow = ball + light * ((demo.wallFront - ball.z) / light.z);
    const Color shaded = around(img, cam.worldToScreenPoint(shadow));
    const Color open = around(img, cam.worldToScreenPoint({-2, 18, demo.wallFront}));
    EXPECT_LT(luminance(shaded), 0.8f * luminance(open)) << str(shaded) << " vs " << str(open);
    EXPECT_GT(luminance(shaded), 0.3f * luminance(open)) << "ambient light still reaches the shadow";
}

TEST_F(RenderScreenshot, DemoFrameShowsTheLitBallWhereItsCameraPutsItWithItsShadowOnTheWall) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    DemoScene demo = buildDemoScene(*world);
    Image img = run(6);
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    // A real picture: many colours, none covering most of the frame.
    std::map<std::uint32_t, int> histogram;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        ++histogram[(img.rgba[i] >> 4) << 8 | (img.rgba[i + 1] >> 4) << 4 | img.rgba[i + 2] >> 4];
    int commonest = 0;
    for (auto& [colour, count] : histogram) commonest = std::max(commonest, count);
    EXPECT_GT(histogram.size(), 60u) << "a blank or flat frame";
    EXPECT_LT(commonest, img.width * img.height * 6 / 10) << "one colour fills the frame";

    // The ball is where the camera says, not mirrored left-right or upside down.
    const Camera& cam = *demo.camera;
    const vec3 ball = demo.hero->transform().position();
    const vec3 at = cam.worldToScreenPoint(ball);
    EXPECT_TRUE(coral(around(img, at))) << "ball centre shows " << str(around(img, at));
    EXPECT_FALSE(coral(around(img, {img.width - at.x, at.y, 0}))) << "the ball appears mirrored left-right";
    EXPECT_FALSE(coral(around(img, {at.x, img.height - at.y, 0}))) << "the ball appears upside down";

    // Lit from the upper left: that side of the ball is brighter than the lower right.
    const float r = cam.worldToScreenPoint(ball + vec3(2.2f, 0, 0)).x - at.x;
    const Color litSide = around(img, at + vec3(-0.5f * r, 0.5f * r, 0), 1);
    const Color darkSide = around(img, at + vec3(0.5f * r, -0.5f * r, 0), 1);
    EXPECT_GT(luminance(litSide), luminance(darkSide) + 0.1f) << str(litSide) << " vs " << str(darkSide);

    // Its shadow falls on the wall along the light, darker than open wall.
    expectShadowOnTheWall(img, demo);

    // One draw per renderer, and the shadow pass only for casters.
    int casters = 0;
    for (MeshRenderer* m : world->root(0).getComponentsInChildren<MeshRenderer>()) casters += m->castShadows();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, casters);
    EXPECT_LE(renderer->stats().drawCalls, 150);
    EXPECT_EQ(renderer->samples(), 4);

    // The screenshot file holds exactly this frame.
    test::TempDir files;
    ASSERT_EQ(saveScreenshot(*renderer, files / "demo.png"), "");
    std::string error;
    std::optional<Image> file = readImageFile(files / "demo.png", &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->rgba, renderer->readLastFrame().rgba);
}

TEST_F(RenderScreenshot, EveryTiersShadowFilterCastsTheShadow) {
    for (QualityTier tier : {QualityTier::High, QualityTier::Low, QualityTier::Lower, QualityTier::Lowest}) {
        SCOPED_TRACE(qualityTierName(tier));
        ASSERT_NO_FATAL_FAILURE(open(540, 960));
        renderer->setQuality(qualitySettings(tier));
        DemoScene demo = buildDemoScene(*world);
        expectShadowOnTheWall(run(2), demo);
        EXPECT_EQ(renderer->quality().shadowTaps, qualitySettings(tier).shadowTaps);
        TearDown();
    }
}

// A lit surface that takes no shadow shares the shadowed program, with the shadow's strength
// at 0 for it alone: it must look as with no shadows at all, and the surfaces drawn beside it
// must keep theirs.
TEST_F(RenderScreenshot, ASurfaceThatTakesNoShadowLooksAsWithShadowsOffAndTheOthersKeepTheirs) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    renderer->setQuality(qualitySettings(QualityTier::Lowest));
    DemoScene demo = buildDemoScene(*world);
    std::vector<MeshRenderer*> others;
    for (MeshRenderer* m : world->root(0).getComponentsInChildren<MeshRenderer>())
        if (m != demo.wall.get() && m->receiveShadows()) others.push_back(m);
    ASSERT_FALSE(others.empty());

    // Only the wall takes the shadow: the others take none.
    for (MeshRenderer* m : others) m->setReceiveShadows(false);
    expectShadowOnTheWall(run(2), demo);

    // Now everything but the wall takes it: the wall shows the shadow-free light.
    for (MeshRenderer* m : others) m->setReceiveShadows(true);
    demo.wall->setReceiveShadows(false);
    const Image without = run(2);
    ASSERT_GT(renderer->stats().shadowDrawCalls, 0) << "no shadow map was made";
    demo.light->setShadows(false);
    const Image off = run(2);
    ASSERT_EQ(renderer->stats().shadowDrawCalls, 0);
    const Camera& cam = *demo.camera;
    const vec3 ball = demo.hero->transform().position(), light = demo.light->direction();
    const vec3 spot = cam.worldToScreenPoint(ball + light * ((demo.wallFront - ball.z) / light.z));
    const int cx = static_cast<int>(spot.x), cy = without.height - 1 - static_cast<int>(spot.y);
    int worst = 0;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const size_t i = (static_cast<size_t>(y) * without.width + x) * 4 + ch;
                worst = std::max(worst, std::abs(int(without.rgba[i]) - int(off.rgba[i])));
            }
    EXPECT_EQ(worst, 0) << "the wall where the shadow would fall differs from the wall with shadows off";
}

TEST_F(RenderScreenshot, NothingToSaveBeforeTheFirstFrameOrWithoutAKeptFrame) {
    ASSERT_NO_FATAL_FAILURE(open(64, 64));
    test::TempDir dir;
    EXPECT_NE(saveScreenshot(*renderer, dir / "early.png").find("early.png"), std::string::npos);
    EXPECT_FALSE(test::exists(dir / "early.png"));
    TearDown();

    // A renderer that keeps no frame leaves it in the window only.
    ASSERT_NO_FATAL_FAILURE(open(64, 64, 4, false));
    run(1);
    EXPECT_TRUE(renderer->readLastFrame().empty());
    EXPECT_NE(saveScreenshot(*renderer, dir / "unkept.png").find("keepLastFrame"), std::string::npos);
    EXPECT_FALSE(test::exists(dir / "unkept.png"));
}

}  // namespace
}  // namespace tumble
