// A draw wholly under an opaque card is hidden; one reaching out of it, or behind the eye,
// is not.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/cover_culling.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "tests/engine/render/render_window_fixture.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(CoverCulling, OnlyABoxWhollyInsideACoverWithTheMarginToSpareIsHidden) {
    test::TestWorld w;
    GameObject& eye = w.world.createObject("eye");
    eye.transform().setLocalPosition({0, 0, -10});
    Camera& cam = eye.addComponent<Camera>();
    cam.setScreenSize(200, 200);
    // The card covers the middle of the window; the box at the origin is seen at its centre
    // (a cube of half-side 1.84 there spans 39 pixels each way from it).
    const std::vector<Rect> covers{{60, 60, 80, 80}, {0, 0, 10, 10}};
    struct Case {
        const char* what;
        Bounds box;
        float margin;
        bool hidden;
    } cases[] = {
        {"small, in the middle", {vec3(-0.5f), vec3(0.5f)}, 2, true},
        {"reaching past the card's edge", {vec3(-0.5f), vec3(4, 0.5f, 0.5f)}, 2, false},
        {"inside only without the margin", {vec3(-1.84f), vec3(1.84f)}, 2, false},
        {"the same with no margin", {vec3(-1.84f), vec3(1.84f)}, 0, true},
        {"behind the eye", {vec3(-0.5f, -0.5f, -12), vec3(0.5f, 0.5f, -11)}, 2, false},
        {"reaching behind the eye", {vec3(-0.5f, -0.5f, -12), vec3(0.5f)}, 2, false},
        {"empty", Bounds(), 2, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hiddenByCovers(c.box, cam, covers, c.margin), c.hidden) << c.what;
    EXPECT_FALSE(hiddenByCovers({vec3(-0.5f), vec3(0.5f)}, cam, {}, 2)) << "no covers";
}

using CoverCullingGl = test::RenderWindow;

TEST_F(CoverCullingGl, AQuadWhollyUnderTheCoverIsNotDrawnAndOneReachingOutIs) {
    ASSERT_NO_FATAL_FAILURE(open(128, 128, 1));
    GameObject& eye = world->createObject("camera");
    eye.transform().setLocalPosition({0, 0, -10});
    eye.addComponent<Camera>().setBackgroundColor(Color(0, 0, 1));
    auto quad = [&](vec3 at, Color c) -> GameObject& {
        auto m = std::make_shared<Material>(c);
        m->setLit(false);
        GameObject& o = world->createObject("quad");
        o.transform().setLocalPosition(at);
        o.addComponent<MeshRenderer>(makeQuad({1, 1}), m);
        return o;
    };
    quad({-2, 0, 0}, Color(1, 1, 1));               // about 25 pixels left of the middle: under the cover
    GameObject& across = quad({0, 0, 0}, Color(1, 0, 0));  // in the middle, over the cover's edge
    std::vector<Rect> covers{{0, 0, 64, 128}};
    renderer->setCoverSource([&](std::vector<Rect>& out) { out = covers; });
    const Image img = run(1);
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "the covered quad is left out";
    EXPECT_TRUE(test::near(test::around(img, {68, 64, 0}, 1), Color(1, 0, 0), 0.02f)) << "the rest is drawn";
    EXPECT_TRUE(test::near(test::around(img, {39, 64, 0}, 1), Color(0, 0, 1), 0.02f)) << "covered: the clear colour";

    // The white quad ends at about x = 47: a cover to 48 leaves it inside the few pixels along
    // the edge where the scene is still drawn, so it is drawn too.
    covers = {{0, 0, 48, 128}};
    run(1);
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    covers = {{0, 0, 64, 128}};
    across.transform().setLocalPosition({-4, 0, 0});
    run(1);
    EXPECT_EQ(renderer->stats().drawCalls, 0) << "both under the cover";
    renderer->setCoverSource(nullptr);
    run(1);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "nothing covered: all drawn";
}

}  // namespace
}  // namespace tumble
