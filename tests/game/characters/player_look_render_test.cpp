/*
 * Draws three characters in one picture and judges from sampled pixels whether their parts are
 * visible. It sets up a camera, a light and a floor, spawns two plain figures and a dressed one,
 * lets the limp one come to rest, then projects points fixed to the bones onto the image and tests
 * the colours found there. The steps depend on each other: the limp figure must settle before the
 * picture is taken, and the balloon must be shown after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/png_file.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/character_builder.h"
#include "game/content/character_skeleton.h"
#include "tests/engine/render/render_window_fixture.h"

namespace tumble {
namespace {

using test::around;
using test::luminance;
using test::str;

using PlayerLookRender = test::RenderWindow;

// These helpers mostly compare channels with each other, so shading can shift a colour without
// failing the test. A yellow of (0.9, 0.8, 0.3) is not reddish, because red leads green by just
// 0.1, but it does count as yellowish.
bool reddish(const Color& c) { return c.r > 0.55f && c.r - c.g > 0.2f && c.r - c.b > 0.2f; }
bool bluish(const Color& c) { return c.b > 0.55f && c.b - c.r > 0.25f; }
bool skinlike(const Color& c) { return c.r > 0.7f && c.g > 0.5f && c.r > c.g && c.g > c.b && c.r - c.b > 0.15f; }
bool yellowish(const Color& c) { return c.r > 0.6f && c.g > 0.5f && c.b < 0.45f; }

// The character as the player sees it on a phone: standing with its balloon, dressed up,
// and lying limp. Set TUMBLE_SHOT_DIR to keep the picture (character.png) for a look.
TEST_F(PlayerLookRender, StandingDressedAndLyingFiguresShowTheirFacesClothesAndBalloon) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    world->addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(*world));
    GameObject& camObj = world->createObject("camera");
    camObj.transform().setPosition({0.05f, 0.6f, -7});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setFieldOfView(30);
    cam.setClipPlanes(0.5f, 50);
    GameObject& sun = world->createObject("sun");
    sun.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(vec3(0.3f, -0.55f, 0.78f)), vec3(0, 1, 0)));
    sun.addComponent<Light>();
    GameObject& floor = world->createObject("floor");
    // The slab is 0.2 thick, so lowering its centre by 0.1 puts the top at y = 0, where the
    // standing figures have their origin.
    floor.transform().setPosition({0, -0.1f, 0});
    floor.addComponent<MeshRenderer>(makeRoundedBox({5, 0.2f, 2}, 0.05f),
                                     std::make_shared<Material>(Color::hex(0x6bcb77)));
    floor.addComponent<BoxCollider>(vec3(5, 0.2f, 2));

    const CharacterLook plain = defaultCharacterLook();
    CharacterLook dressed = plain;
    dressed.shirt = Color::hex(0x9b5de5);
    dressed.hairStyle = HairStyle::Tuft;
    dressed.accessories = {Accessory::Crown, Accessory::Glasses, Accessory::BowTie};
    auto plainTpl = buildCharacterTemplate(plain), dressedTpl = buildCharacterTemplate(dressed);
    auto& standing = *world->instantiate(*plainTpl, nullptr, {-0.6f, 0, -0.3f}).getComponent<PlayerObjCtrl>();
    auto& fancy = *world->instantiate(*dressedTpl, nullptr, {0.05f, 0, -0.3f}).getComponent<PlayerObjCtrl>();
    auto& limp = *world->instantiate(*plainTpl, nullptr, {0.7f, 1.2f, -0.3f}).getComponent<PlayerObjCtrl>();
    cam.setEnabled(false);  // nothing to draw while the limp one settles
    world->frame(1.0f / 60);
    limp.AddForceToPlayer({0.75f, 2.3f, -0.2f}, 2);
    // 240 frames of 1/60 s give the figure 4 s to fall and come to rest.
    for (int i = 0; i < 240; ++i) world->frame(1.0f / 60);
    cam.setEnabled(true);
    // The balloon hides itself 3 s after it is shown, so showing it before the 4 s of settling
    // would leave it out of the picture.
    standing.showFukidashi(false);
    Image img = run(2);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR")) writePng(img, std::string(dir) + "/character.png");
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    auto shown = [&](const PlayerObjCtrl& p, Bone b, vec3 offset = vec3(0)) {
        // The offset is in the bone's own axes and turns with it, so +z on the head stays in front
        // of the face whichever way the figure looks.
        const Transform& t = p.allRigidbody[static_cast<int>(b)]->transform();
        return around(img, cam.worldToScreenPoint(t.position() + t.rotation() * offset), 1);
    };
    // Head offsets are given in radii to follow the figure's size. The dressed figure uses the
    // same radius, since its look is a copy of the plain one with other shirt, hair and
    // accessories.
    const float r = plainTpl ? standing.avatar->bones[static_cast<int>(Bone::Head)].radius : 0;
    // This point lies on the middle line of the face, clear of the eye sampled next at 0.36 radii
    // to the side.
    const Color face = shown(standing, Bone::Head, {0, 0.2f * r, 0.95f * r});
    EXPECT_TRUE(skinlike(face)) << str(face);
    EXPECT_LT(luminance(shown(standing, Bone::Head, {0.36f * r, 0.06f * r, 0.95f * r})), 0.35f) << "an eye";
    EXPECT_TRUE(reddish(shown(standing, Bone::Chest))) << str(shown(standing, Bone::Chest));
    EXPECT_TRUE(bluish(shown(standing, Bone::UpperLegL))) << str(shown(standing, Bone::UpperLegL));
    const Color balloon = around(img, cam.worldToScreenPoint(standing.fukidashi->transform().position()), 1);
    EXPECT_GT(luminance(balloon), 0.9f) << "the balloon's paper: " << str(balloon);

    // At 1.2 radii above its centre the sample is outside the head itself, so the colour has to
    // come from what sits on top.
    EXPECT_TRUE(yellowish(shown(fancy, Bone::Head, {0, 1.2f * r, 0})))
        << "the crown: " << str(shown(fancy, Bone::Head, {0, 1.2f * r, 0}));
    const Color shirt = shown(fancy, Bone::Chest, {0, -0.04f, 0.1f});
    // The shirt colour 0x9b5de5 is about (0.61, 0.36, 0.90). Blue leads green by 0.53 there and
    // only 0.2 is required, which leaves room for lighting.
    EXPECT_TRUE(shirt.b > 0.5f && shirt.r > 0.35f && shirt.g < shirt.b - 0.2f) << "the purple shirt: " << str(shirt);

    // Limp, the figure is drawn where its bodies lie: each body's centre shows the figure
    // (itself, or a part of it in front), not the sky or the floor behind.
    int onFigure = 0;
    for (int b = 0; b < kBoneCount; ++b) {
        const Color c = shown(limp, static_cast<Bone>(b));
        // A sample counts unless it is close to the background colour or clearly green. The
        // floor's 0x6bcb77 has green ahead of red and blue by more than 0.3, well over the 0.15
        // used here.
        onFigure += !test::near(c, cam.backgroundColor(), 0.1f) && !(c.g > c.r + 0.15f && c.g > c.b + 0.15f);
    }
    EXPECT_GE(onFigure, kBoneCount - 1);
    // Confirms that the settling time was enough, so the samples above were taken from a figure at
    // rest.
    EXPECT_TRUE(limp.mainPelvis->isSleeping());
}

}  // namespace
}  // namespace tumble
