#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/render/png_file.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/character_builder.h"
#include "game/content/diorama.h"
#include "game/content/stage_materials.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_build.h"
#include "game/stagefile/stage_parse.h"
#include "tests/engine/render/render_window_fixture.h"
#include "tests/game/stagefile/stage_fixtures.h"

namespace tumble {
namespace {

using test::around;
using test::luminance;
using test::str;

using StageLookRender = test::RenderWindow;

bool warm(const Color& c) { return c.r > 0.6f && c.r - c.b > 0.25f; }
bool greenish(const Color& c) { return c.g > 0.5f && c.g - c.r > 0.1f && c.g - c.b > 0.05f; }

/// Builds the stage of `json` in `world` with the character at its start; nullptr (and a
/// test failure) when the file is refused.
GameObject* placeStage(World& world, const char* name, const char* json) {
    StageFileResult r = parseStageFile(name, json);
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) return nullptr;
    GameObject& stage = world.instantiate(*buildStageTemplate(*r.def));
    GameObject& player = world.instantiate(*buildCharacterTemplate(defaultCharacterLook()), &stage);
    stage.getComponent<StageCtrl>()->setPlayer(*player.getComponent<PlayerObjCtrl>());
    return &stage;
}

// A stage as the front camera shows it in the room, with the character at the start. Set
// TUMBLE_SHOT_DIR to keep the picture (stage.png) for a look.
TEST_F(StageLookRender, BasesArrowsGoalAndPropsReadFromTheFrontCamera) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    world->addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(*world));
    Diorama room = buildDiorama(*world);
    GameObject* placed = placeStage(*world, "full", test::kFullStageFile);
    ASSERT_TRUE(placed);
    GameObject& stage = *placed;
    Image img = run(3);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR")) writePng(img, std::string(dir) + "/stage.png");

    Camera& cam = *room.camera;
    auto seen = [&](const char* path, vec3 offset = vec3(0)) {
        return around(img, cam.worldToScreenPoint(stage.find(path)->transform().position() + offset), 1);
    };
    // A base shows its material beside the arrow, the arrow white over it.
    const Color base = seen("platforms/free/dodai/body", vec3(0.6f, 0, -0.5f));
    EXPECT_TRUE(warm(base)) << str(base);
    const Color arrow = seen("platforms/free/dodai/arrow_horizontal", vec3(0.12f, 0, 0));
    EXPECT_GT(luminance(arrow), 0.85f) << str(arrow);
    const Color goal = seen("_Goal/platform", vec3(0.6f, 0, -1.4f));
    EXPECT_TRUE(greenish(goal)) << str(goal);
    const Color door = seen("_Goal/door/doorHinge/leaf", vec3(0.1f, 0.3f, -0.05f));
    EXPECT_TRUE(warm(door) && door.g > 0.55f) << "the yellow door leaf " << str(door);
    // The conveyor's chevrons stand out from the belt's dark body.
    const Color beltBody = seen("platforms/conveyor5", vec3(0, 0.13f, -0.5f));
    EXPECT_LT(luminance(beltBody), 0.45f) << str(beltBody);
}

// The goal over its apron (a fixed block a hair under the goal's top and deeper than it):
// the goal's green shows on the front, not the apron's lavender. TUMBLE_SHOT_DIR keeps
// apron_stage.png.
TEST_F(StageLookRender, TheGoalShowsGreenOverItsApron) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    world->addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(*world));
    Diorama room = buildDiorama(*world);
    GameObject* placed = placeStage(*world, "apron", R"({
      "start": {"position": [-1.5, 4]},
      "goal": {"position": [0.8, -1], "platformSize": [3, 0.3]},
      "platforms": [{"kind": "fixed", "name": "apron", "position": [0.8, -1.17], "size": [3, 0.3], "depth": 3}]
    })");
    ASSERT_TRUE(placed);
    Image img = run(3);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR")) writePng(img, std::string(dir) + "/apron_stage.png");
    const vec3 goal = placed->find("_Goal")->transform().position();
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        const Color front = around(img, room.camera->worldToScreenPoint(goal + vec3(x, -0.15f, -1.52f)), 1);
        EXPECT_TRUE(greenish(front)) << "x " << x << ": " << str(front);
    }
}

// A mirrored cannon stage: the cannon the character waits in shows, aimed up and away from
// the wall it now stands beside. TUMBLE_SHOT_DIR keeps cannon_stage.png.
TEST_F(StageLookRender, TheCharacterWaitsInTheCannon) {
    ASSERT_NO_FATAL_FAILURE(open(540, 960));
    world->addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(*world));
    Diorama room = buildDiorama(*world);
    GameObject* placed = placeStage(*world, "cannon", test::kMirroredCannonStageFile);
    ASSERT_TRUE(placed);
    GameObject& stage = *placed;
    Image img = run(3);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR")) writePng(img, std::string(dir) + "/cannon_stage.png");
    const Color barrel =
        around(img, room.camera->worldToScreenPoint(stage.find("_Start/cannon/barrel")->transform().position() +
                                                    vec3(0, 0, -0.35f)),
               1);
    EXPECT_LT(luminance(barrel), 0.35f) << "the dark barrel " << str(barrel);
    // The character waits in it: its shins are behind the barrel's front, its face shows.
    const vec3 start = stage.find("_Start")->transform().position();
    const Color shins = around(img, room.camera->worldToScreenPoint(start + vec3(0, 0.3f, -0.4f)), 1);
    EXPECT_LT(luminance(shins), 0.35f) << "the barrel over the shins " << str(shins);
    const Color face = around(img, room.camera->worldToScreenPoint(start + vec3(0, 0.9f, -0.2f)), 1);
    EXPECT_GT(luminance(face), 0.5f) << "the face above the mouth " << str(face);
}

}  // namespace
}  // namespace tumble
