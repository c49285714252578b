/*
 * Runs the demo scene through a whole life in a world that has no Renderer service: build, step,
 * convert points, collect draws, edit, destroy. The GL spy's totals are read before the world
 * exists and after it is gone, and the two readings must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/demo_scene.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/gl_spy.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

// Without a Renderer nothing may reach GL: a headless world's render components do all
// their own work (cameras convert, particles fly, lines and sprites build their meshes,
// materials recolour) and load, run and tear down without a single GL call.
TEST(RenderHeadless, RenderComponentsRunTheirLogicWithoutAnyGlCall) {
    // The spy counts for the whole process, so earlier tests may have left it above zero and only
    // the difference means anything.
    const test::GlCallCounts before = test::glCallCounts();
    {
        // The inner scope ends the world's life before the second reading, so GL calls made by
        // destructors count too.
        test::TestWorld tw;
        DemoScene demo = buildDemoScene(tw.world);
        GameObject& mini = tw.world.createObject("Minimap");
        mini.addComponent<Camera>().setTargetTexture(std::make_shared<RenderTexture>(128, 128));
        ASSERT_EQ(tw.world.service<Renderer>(), nullptr);

        const vec3 confettiStart = demo.confetti->particles().at(0).position;
        tw.step(30);
        EXPECT_NE(demo.confetti->particles().at(0).position, confettiStart);

        vec3 ball = demo.hero->transform().position();
        vec3 onScreen = demo.camera->worldToScreenPoint(ball);
        EXPECT_GT(onScreen.x, 270) << "the ball is right of centre";
        // The screen point has to carry depth as well as x and y, or the way back could not
        // recover the ball's position.
        EXPECT_NEAR(glm::distance(demo.camera->screenToWorldPoint(onScreen), ball), 0, 1e-3f);

        std::vector<DrawItem> items;
        for (Drawable* d : tw.world.root(0).getComponentsInChildren<Drawable>()) d->collectDraws(*demo.camera, items);
        size_t meshes = tw.world.root(0).getComponentsInChildren<MeshRenderer>().size();
        // A burst with no live particles adds no item, so the count of four extras also needs both
        // bursts still flying after 30 steps.
        EXPECT_EQ(items.size(), meshes + 4) << "every mesh, the line, the sprite and both bursts";
        for (const DrawItem& it : items) EXPECT_EQ(it.mesh->validate(), "") << it.mesh->name();

        // material() gives the hero its own material, and sharedMaterial() returns that same one
        // from then on.
        demo.hero->material().setColor(Color::hex(0x00ff00));
        EXPECT_EQ(demo.hero->sharedMaterial()->color(), Color::hex(0x00ff00));
        demo.light->setShadowSoftness(1);
        tw.world.destroy(tw.world.root(0));
        // Runs frames after the tree is destroyed, so anything still reacting to a step shows up
        // in the counts.
        tw.step(2);
    }
    const test::GlCallCounts after = test::glCallCounts();
    EXPECT_EQ(after.calls, before.calls) << "a headless world made GL calls";
    EXPECT_EQ(after.withoutContext, before.withoutContext);
}

}  // namespace
}  // namespace tumble
