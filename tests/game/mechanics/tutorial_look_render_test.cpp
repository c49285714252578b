#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/png_file.h"
#include "game/content/tutorial_templates.h"
#include "game/mechanics/tutorial_move_to.h"
#include "tests/engine/render/render_window_fixture.h"

namespace tumble {
namespace {

using test::around;
using test::luminance;
using test::str;

using TutorialLookRender = test::RenderWindow;

// The drag guide as the player sees it through the game's camera: a real base, the ghost
// sliding away from it with the finger under it, and the tap hint's finger. Set
// TUMBLE_SHOT_DIR to keep the picture (tutorial.png) for a look.
TEST_F(TutorialLookRender, TheGhostIsSeeThroughAndTheFingersShowUnderIt) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    GameObject& camObj = world->createObject("Main Camera");
    camObj.transform().setPosition({0, 1.4f, -87});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setFieldOfView(8);
    cam.setClipPlanes(60, 120);
    GameObject& sun = world->createObject("sun");
    sun.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.3f, -0.55f, 0.78f)), vec3(0, 1, 0)));
    sun.addComponent<Light>();
    GameObject& wall = world->createObject("wall");
    wall.transform().setPosition({0, 1.4f, 1});
    // The pale wallpaper of the first theme, where the tutorial plays.
    wall.addComponent<MeshRenderer>(makeBox({12, 16, 0.2f}), std::make_shared<Material>(Color::hex(0xffe9dc)));
    GameObject& base = world->createObject("base");
    base.transform().setPosition({1.2f, -1.5f, 0});
    base.addComponent<MeshRenderer>(makeRoundedBox({1.6f, 0.3f, 1}, 0.08f),
                                    std::make_shared<Material>(Color::hex(0xf4a261)));

    GameObject& guideObj = world->instantiate(*buildDragGuideTemplate());
    TutorialMoveTo& guide = *guideObj.getComponent<TutorialMoveTo>();
    guide.setDodai(base);
    GameObject& tap = world->instantiate(*buildTapHintTemplate(), nullptr, {-1.5f, 4, -1});
    for (int i = 0; i < 100; ++i) world->frame(1.0f / 60);  // mid-slide, finger pressed

    Image img = run(1);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR")) writePng(img, std::string(dir) + "/tutorial.png");

    const Color wallColor = around(img, cam.worldToScreenPoint({-2.5f, -3.5f, 0}), 2);
    const vec3 ghostAt = guide.dodai->transform().position();
    const Color ghostTop = around(img, cam.worldToScreenPoint(ghostAt + vec3(-0.5f, 0.08f, -0.5f)), 1);
    const Color baseColor = around(img, cam.worldToScreenPoint(vec3(1.2f - 0.5f, -1.5f + 0.08f, -0.5f)), 1);
    auto apart = [](Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    EXPECT_GT(apart(ghostTop, wallColor), 0.2f) << "stands out from the wall: " << str(ghostTop) << " on " << str(wallColor);
    EXPECT_GT(apart(ghostTop, baseColor), 0.1f) << "but see-through: " << str(ghostTop) << " vs the base " << str(baseColor);
    EXPECT_GT(ghostTop.b, baseColor.b) << "the wall shows through: " << str(ghostTop);

    // The finger hangs under its tip: the back of the fist is 0.4 below it (before the
    // finger's press or pulse scale), the sky just left of the fingertip shows the wall.
    auto shown = [&](GameObject& finger, vec3 offset) {
        const Transform& t = finger.transform();
        return around(img, cam.worldToScreenPoint(t.position() + offset * t.localScale().x), 1);
    };
    for (GameObject* finger : {guide.finger.get(), tap.findChild("finger")}) {
        const Color fist = shown(*finger, {-0.02f, -0.4f, 0});
        EXPECT_GT(luminance(fist), 0.85f) << finger->path() << ", the white hand: " << str(fist);
        const Color beside = shown(*finger, {-0.15f, -0.03f, 0});
        EXPECT_TRUE(test::near(beside, wallColor, 0.06f)) << finger->path() << ", beside the tip: " << str(beside);
    }
}

}  // namespace
}  // namespace tumble
