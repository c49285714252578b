#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/demo_scene.h"
#include "engine/render/install_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window_capture.h"
#include "tests/engine/render/gl_spy.h"
#include "tests/engine/render/render_window_fixture.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using test::around;
using test::near;
using test::str;

using RenderGl = test::RenderWindow;

/// A camera at (x, 0, -10) looking along +z with a 60-degree view.
Camera& cameraAt(World& world, float x, Color background) {
    // From z = -10 a 60-degree view spans 2 * 10 * tan(30) = about 11.5 units at z = 0. The quad
    // sizes and sample points in the tests rely on that.
    GameObject& o = world.createObject("camera");
    o.transform().setLocalPosition({x, 0, -10});
    Camera& cam = o.addComponent<Camera>();
    cam.setBackgroundColor(background);
    return cam;
}

// With lighting off the scenes need no light, and a pixel can be compared directly with the
// material's colour.
std::shared_ptr<Material> unlit(Color c) {
    auto m = std::make_shared<Material>(c);
    m->setLit(false);
    return m;
}

// `spin` is in degrees about z, the viewing axis, so the quad keeps facing the camera.
MeshRenderer& quadAt(World& world, vec3 position, vec2 size, std::shared_ptr<Material> m, float spin = 0) {
    GameObject& o = world.createObject("quad");
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles({0, 0, spin});
    return o.addComponent<MeshRenderer>(makeQuad(size), std::move(m));
}

TEST_F(RenderGl, MultisamplingBlendsEdgePixelsAndOneSampleDoesNot) {
    struct Case {
        int samples;
        bool blended;
    };
    for (const Case& c : {Case{4, true}, Case{1, false}}) {
        ASSERT_NO_FATAL_FAILURE(open(128, 128, c.samples));
        cameraAt(*world, 0, Color(0, 0, 0));
        // The 20-degree turn makes the edges cut across pixels. Edges parallel to the pixel grid
        // could leave nothing to blend even with four samples.
        quadAt(*world, {0, 0, 0}, {6, 6}, unlit(Color(1, 1, 1)), 20);
        Image img = run(2);
        int partial = 0, white = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            // The scene is white on black, so the red byte alone tells covered, uncovered and
            // partly covered pixels apart.
            partial += img.rgba[i] > 20 && img.rgba[i] < 235;
            white += img.rgba[i] >= 235;
        }
        // Six units of an 11.5-unit view are about 66 of 128 pixels, so the quad covers roughly
        // 4400 pixels; 2000 leaves a wide margin.
        EXPECT_GT(white, 2000) << "the quad is drawn";
        if (c.blended) {
            EXPECT_GT(partial, 100) << c.samples << " samples: edges are stair-stepped";
        } else {
            EXPECT_EQ(partial, 0) << "one sample cannot blend";
        }
        // The sample count is given when the renderer is built, so each case needs a new window
        // and world. The fixture's own TearDown later finds both pointers null and does nothing.
        TearDown();
    }
}

TEST_F(RenderGl, ALowerTierDrawsWithOneSampleFromTheNextFrameAndHighBringsTheSamplesBack) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128, 4));
    cameraAt(*world, 0, Color(0, 0, 0));
    quadAt(*world, {0, 0, 0}, {6, 6}, unlit(Color(1, 1, 1)), 20);
    auto partial = [](const Image& img) {
        int n = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) n += img.rgba[i] > 20 && img.rgba[i] < 235;
        return n;
    };
    EXPECT_GT(partial(run(1)), 100);
    // At the window's own size, so that only the samples can blend an edge.
    QualitySettings low = qualitySettings(QualityTier::Low);
    low.renderScale = 1;
    renderer->setQuality(low);
    EXPECT_EQ(partial(run(1)), 0);
    EXPECT_EQ(renderer->samples(), 1);
    EXPECT_EQ(renderer->quality().shadowTaps, 2);
    renderer->setQuality(qualitySettings(QualityTier::High));
    EXPECT_GT(partial(run(1)), 100);
}

TEST_F(RenderGl, TheLowTiersSceneIsDrawnSmallerAndStretchedOverTheWholeWindowUnderFullSizeDrawing) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128, 4));
    Camera& cam = cameraAt(*world, 0, Color(0, 0, 0));
    quadAt(*world, {0, 0, 0}, {6, 6}, unlit(Color(1, 1, 1)));  // square to the screen: no edge to blend
    renderer->setQuality(qualitySettings(QualityTier::Low));
    Image img = run(1);
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.height, 128);
    EXPECT_EQ(renderer->sceneWidth(), 96);
    EXPECT_EQ(renderer->sceneHeight(), 96);
    // Where the camera puts the quad in window pixels, and with one sample the stretch alone
    // blends its edges.
    EXPECT_TRUE(near(around(img, cam.worldToScreenPoint({0, 0, 0})), Color(1, 1, 1)));
    EXPECT_TRUE(near(around(img, cam.worldToScreenPoint({4.5f, 4.5f, 0})), Color(0, 0, 0)));
    EXPECT_TRUE(near(around(img, {2, 2, 0}, 1), Color(0, 0, 0))) << "the far corner is drawn too";
    int partial = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) partial += img.rgba[i] > 20 && img.rgba[i] < 235;
    EXPECT_GT(partial, 100) << "stretched with linear filtering";

    // What is drawn after the renderer (the interface) lands on the window's own pixels: a
    // one-pixel column stays one pixel wide.
    renderer->render();
    glEnable(GL_SCISSOR_TEST);
    glScissor(33, 0, 1, 128);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    Image window = captureWindow(128, 128);
    ASSERT_EQ(window.width, 128);
    for (int x : {32, 33, 34}) {
        const Color c = window.pixel(x, 5);
        EXPECT_EQ(c.r > 0.99f && c.g < 0.01f, x == 33) << "column " << x << " shows " << str(c);
    }
    // A cap on the scene's pixels shrinks it below the tier's scale from the next frame,
    // still stretched over the whole window.
    QualitySettings capped = qualitySettings(QualityTier::Lowest);
    capped.maxScenePixels = 48 * 48;
    renderer->setQuality(capped);
    Image small = run(1);
    EXPECT_EQ(renderer->sceneWidth(), 48);
    EXPECT_EQ(renderer->sceneHeight(), 48);
    EXPECT_TRUE(near(around(small, cam.worldToScreenPoint({0, 0, 0})), Color(1, 1, 1)));
    EXPECT_TRUE(near(around(small, {2, 2, 0}, 1), Color(0, 0, 0)));
    // High brings the window-sized scene back.
    renderer->setQuality(qualitySettings(QualityTier::High));
    run(1);
    EXPECT_EQ(renderer->sceneWidth(), 128);
}

TEST_F(RenderGl, LightingAtTheVerticesShadesAFlatFaceAsPerPixelLightingDoesFrontAndBack) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128, 1));
    cameraAt(*world, 0, Color(0, 0, 0));
    GameObject& sun = world->createObject("sun");
    // From the upper left, tilted towards the camera: the front and the back see different
    // light, and the sky and ground ambients differ.
    sun.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.4f, -0.5f, 0.75f)), vec3(0, 1, 0)));
    Light& light = sun.addComponent<Light>();
    light.setShadows(false);
    light.setAmbient(Color(0.3f, 0.2f, 0.1f), Color(0.1f, 0.1f, 0.3f));
    auto grey = std::make_shared<Material>(Color(0.7f, 0.7f, 0.7f));
    grey->setDoubleSided(true);
    MeshRenderer& quad = quadAt(*world, {0, 0, 0}, {6, 6}, grey);
    quad.transform().setLocalEulerAngles({25, 0, 0});  // faces a little up, so n.y counts
    QualitySettings perPixel = qualitySettings(QualityTier::Low);
    perPixel.renderScale = 1;
    perPixel.dither = false;  // so that the two can be compared exactly
    QualitySettings perVertex = perPixel;
    perVertex.vertexLighting = true;
    for (float turn : {0.0f, 180.0f}) {
        quad.transform().setLocalEulerAngles({25, turn, 0});
        renderer->setQuality(perPixel);
        const Color pixel = run(1).pixel(64, 64);
        renderer->setQuality(perVertex);
        const Color vertex = run(1).pixel(64, 64);
        EXPECT_GT(pixel.r, 0.1f) << "lit, turned " << turn;
        EXPECT_NEAR(vertex.r, pixel.r, 1.5f / 255) << "turned " << turn << ": " << str(vertex) << " vs " << str(pixel);
        EXPECT_NEAR(vertex.b, pixel.b, 1.5f / 255) << "turned " << turn << ": " << str(vertex) << " vs " << str(pixel);
    }
}

TEST_F(RenderGl, TexturesShowUprightFlipXMirrorsASpriteAndOffsetAndScalePickAPart) {
    ASSERT_NO_FATAL_FAILURE(open(160, 160));
    Camera& cam = cameraAt(*world, 0, Color(0, 0, 0));
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0);
    Image pic(2, 2);  // rows top first
    pic.setPixel(0, 0, red);
    pic.setPixel(1, 0, green);
    pic.setPixel(0, 1, blue);
    pic.setPixel(1, 1, yellow);
    auto tex = Texture::fromImage(pic);
    // Nearest keeps each texel one flat colour. On the 8 x 8 sprite a texel covers 4 x 4 units, so
    // the points at +-2 below are texel centres, far from any colour edge.
    tex->setFilter(Texture::Filter::Nearest);
    SpriteRenderer& sprite = world->createObject("sprite").addComponent<SpriteRenderer>(tex);
    sprite.setSize({8, 8});

    struct Case {
        bool flipX;
        Color topLeft, topRight, bottomLeft, bottomRight;
    };
    for (const Case& c : {Case{false, red, green, blue, yellow}, Case{true, green, red, yellow, blue}}) {
        sprite.setFlipX(c.flipX);
        Image img = run(2);
        const std::pair<vec3, Color> quadrants[] = {
            {{-2, 2, 0}, c.topLeft}, {{2, 2, 0}, c.topRight}, {{-2, -2, 0}, c.bottomLeft}, {{2, -2, 0}, c.bottomRight}};
        // Inside this loop `world` is the sample point and hides the fixture's World.
        for (auto [world, expected] : quadrants) {
            Color got = around(img, cam.worldToScreenPoint(world));
            EXPECT_TRUE(near(got, expected)) << "flipX " << c.flipX << " at (" << world.x << ", " << world.y
                                             << ") shows " << str(got) << ", expected " << str(expected);
        }
    }
    // A quad whose material samples only the texture's top-right quarter shows it whole.
    sprite.gameObject().setActive(false);
    auto quarter = unlit(Color(1, 1, 1));
    quarter->setMainTexture(tex);
    // Scale is applied before offset: 0..1 becomes 0..0.5, then 0.5..1 on both axes, which is the
    // green texel.
    quarter->setTextureScale({0.5f, 0.5f});
    quarter->setTextureOffset({0.5f, 0.5f});
    quadAt(*world, {0, 0, 0}, {8, 8}, quarter);
    Image img = run(2);
    // With the whole texture these two corners would show red and yellow, so green at both proves
    // that the quarter fills the quad.
    for (vec3 p : {vec3(-2, 2, 0), vec3(2, -2, 0)}) {
        Color got = around(img, cam.worldToScreenPoint(p));
        EXPECT_TRUE(near(got, green)) << "at (" << p.x << ", " << p.y << ") shows " << str(got);
    }
}

// An unlit surface without a texture must not take the colours of whatever texture the draw
// before it left bound: here a red picture beside it, drawn in the same frames.
TEST_F(RenderGl, AnUnlitSurfaceWithoutATextureShowsItsOwnColourNextToATexturedOne) {
    ASSERT_NO_FATAL_FAILURE(open(160, 96));
    Camera& cam = cameraAt(*world, 0, Color(0, 0, 0));
    auto picture = unlit(Color(1, 1, 1));
    picture->setMainTexture(Texture::fromPixels(1, 1, {255, 0, 0, 255}));
    quadAt(*world, {-3, 0, 0}, {4, 4}, picture);
    for (const Color c : {Color(0.5f, 0.5f, 0.5f), Color(0, 1, 0), Color(0.2f, 0.4f, 1)}) {
        MeshRenderer& plain = quadAt(*world, {3, 0, 0}, {4, 4}, unlit(c));
        Image img = run(2);
        EXPECT_TRUE(near(around(img, cam.worldToScreenPoint({-3, 0, 0})), Color(1, 0, 0)));
        const Color got = around(img, cam.worldToScreenPoint({3, 0, 0}));
        EXPECT_TRUE(near(got, c, 0.02f)) << "shows " << str(got) << ", expected " << str(c);
        world->destroy(plain.gameObject());
    }
}

TEST_F(RenderGl, CameraDrawsIntoARenderTextureBeforeTheScreenShowsIt) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128));
    // Far off to the side, a camera films a red bar across the top of its view on blue.
    auto rt = std::make_shared<RenderTexture>(64, 64);
    Camera& filming = cameraAt(*world, 100, Color(0, 0, 1));
    filming.setTargetTexture(rt);
    filming.setDepth(10);  // its depth would put it last: texture targets go first anyway
    quadAt(*world, {100, 3, 0}, {20, 4}, unlit(Color(1, 0, 0)));
    // The screen camera sees a quad showing that texture.
    Camera& screen = cameraAt(*world, 0, Color(0, 0, 0));
    auto shows = unlit(Color(1, 1, 1));
    shows->setMainTexture(rt);
    quadAt(*world, {0, 0, 0}, {8, 8}, shows);

    Image img = run(1);
    Color top = around(img, screen.worldToScreenPoint({0, 1.7f, 0}));
    Color bottom = around(img, screen.worldToScreenPoint({0, -2, 0}));
    EXPECT_TRUE(near(top, Color(1, 0, 0), 0.1f)) << "top of the shown texture: " << str(top);
    EXPECT_TRUE(near(bottom, Color(0, 0, 1), 0.1f)) << "bottom of the shown texture: " << str(bottom);
    EXPECT_EQ(renderer->stats().camerasDrawn, 2);
    // What shows the texture learns from its count that the picture changed, and only then.
    EXPECT_EQ(rt->drawCount(), 1u);
    filming.setEnabled(false);
    run(1);
    EXPECT_EQ(rt->drawCount(), 1u) << "a camera switched off leaves the picture as it was";
}

TEST_F(RenderGl, WhatTheInterfaceCoversIsNotShadedOnTheScreenButStillInTextures) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128, 1));
    auto rt = std::make_shared<RenderTexture>(32, 32, 1);
    Camera& filming = cameraAt(*world, 100, Color(0, 0, 1));
    filming.setTargetTexture(rt);
    quadAt(*world, {100, 0, 0}, {40, 40}, unlit(Color(0, 1, 0)));
    Camera& screen = cameraAt(*world, 0, Color(0, 0, 1));
    quadAt(*world, {0, 0, 0}, {40, 40}, unlit(Color(1, 0, 0)));  // fills the view
    // An overlay camera clears depth: the cover holds for what it draws too.
    Camera& overlay = cameraAt(*world, 0, Color(0, 0, 0));
    overlay.setClearFlags(CameraClear::DepthOnly);
    overlay.setDepth(5);
    overlay.setCullingMask(1u << 3);
    quadAt(*world, {-2, 0, -1}, {1, 1}, unlit(Color(1, 1, 1))).gameObject().setLayer(3);
    screen.setCullingMask(~(1u << 3));
    std::vector<Rect> covers{{0, 0, 64, 128}};
    renderer->setCoverSource([&](std::vector<Rect>& out) { out = covers; });

    Image img = run(1);
    EXPECT_TRUE(near(around(img, {20, 64, 0}), Color(0, 0, 1), 0.02f)) << "covered: the clear colour";
    EXPECT_TRUE(near(around(img, screen.worldToScreenPoint({-2, 0, -1}), 1), Color(0, 0, 1), 0.02f))
        << "the overlay's quad is covered too";
    EXPECT_TRUE(near(around(img, {100, 64, 0}), Color(1, 0, 0), 0.02f)) << "uncovered: the scene";
    EXPECT_TRUE(near(around(img, {70, 64, 0}, 1), Color(1, 0, 0), 0.02f)) << "up to near the cover's edge";
    EXPECT_EQ(rt->drawCount(), 1u);
    renderer->setCoverSource(nullptr);
    img = run(1);
    EXPECT_TRUE(near(around(img, {20, 64, 0}), Color(1, 0, 0), 0.02f)) << "nothing covered: all drawn";
}

TEST_F(RenderGl, NoGlCallWithoutItsContextEvenWhenTheAppGoesFirst) {
    // Later counts are compared with this snapshot, so calls made before this test do not matter.
    const test::GlCallCounts before = test::glCallCounts();
    ASSERT_NO_FATAL_FAILURE(open(96, 160));
    buildDemoScene(*world);
    run(2);
    const test::GlCallCounts drawn = test::glCallCounts();
    EXPECT_GT(drawn.calls, before.calls + 50) << "the spy must see the renderer's calls";

    app.reset();  // the context and every GL object with it
    // The frame must still run without a context, with the renderer logging an error instead of
    // drawing.
    world->frame(1.0f / 60);
    EXPECT_TRUE(log.contains("not current", LogLevel::Error));
    world.reset();  // the renderer frees nothing now
    const test::GlCallCounts after = test::glCallCounts();
    EXPECT_EQ(after.withoutContext, before.withoutContext);
    // `drawn` was taken before the app went, so this covers closing the app, the extra frame and
    // the renderer's destruction together.
    EXPECT_EQ(after.calls, drawn.calls);
}

// The largest window the driver takes still needs more framebuffer than it can give; the
// start is refused with the size and its need rather than running on drawing nothing.
TEST_F(RenderGl, AScreenTooBigToAllocateIsReportedBeforeTheFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(open(kMaxWindowSide, kMaxWindowSide, 4, false));
    EXPECT_EQ(renderer->prepareScreen(),
              "cannot draw a 16384x16384 window: the GL driver could not make its 4-sample screen framebuffer, which "
              "needs about 8.0 GiB");
}

TEST_F(RenderGl, AnOrdinaryScreenIsPreparedWithoutComplaint) {
    ASSERT_NO_FATAL_FAILURE(open(64, 48));
    EXPECT_EQ(renderer->prepareScreen(), "");
    EXPECT_EQ(renderer->samples(), 4);
}

TEST(RenderInstall, OnlyAWindowedAppGetsARenderer) {
    test::TestWorld tw;
    AppOptions o;
    o.headless = true;
    std::string error;
    auto app = App::create(o, tw.log, &error);
    ASSERT_TRUE(app) << error;
    // Both the result and the world's service lookup are checked, so a renderer cannot stay
    // registered behind a null return.
    EXPECT_EQ(installRenderer(tw.world, *app), nullptr);
    EXPECT_EQ(tw.world.service<Renderer>(), nullptr);
}

}  // namespace
}  // namespace tumble
