#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

// The whole path of a tap: pointer events, the event system's ray from the main camera,
// the character's tap area, and the stage asked to start.
TEST(PlayerTapEvent, ATapOnTheScreenWhereTheCharacterStandsStartsTheStage) {
    test::CharacterWorld tw;
    PointerInput& input = tw.world.addService<PointerInput>(std::make_unique<PointerInput>());
    tw.world.addService<EventSystem>(std::make_unique<EventSystem>(tw.world));
    GameObject& camObj = tw.world.createObject("Main Camera");
    camObj.transform().setPosition({0, 0.5f, -10});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setScreenSize(540, 960);
    PlayerObjCtrl& p = tw.spawn({1, 0, 0});
    tw.step();

    vec3 chest = cam.worldToScreenPoint(p.transform().position() + vec3(0, 0.55f, 0));
    input.press(vec2(chest));
    input.release(vec2(chest));
    tw.step();
    EXPECT_EQ(tw.stage.starts, 1);
    EXPECT_TRUE(tw.log.contains("Player Clicked"));

    vec3 beside = cam.worldToScreenPoint(p.transform().position() + vec3(-1.5f, 0.55f, 0));
    input.press(vec2(beside));
    input.release(vec2(beside));
    tw.step();
    EXPECT_EQ(tw.stage.starts, 1) << "a tap next to the character is not a tap on it";
}

}  // namespace
}  // namespace tumble
