#include <gtest/gtest.h>

#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/rx/rx.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

/// Counts taps; a gate or a character would start the stage here.
struct TapProbe : Component {
    int taps = 0;
    bool receivesTaps() const override { return true; }
    void onPointerClick(const PointerEventData&) override { ++taps; }
};

// A 540 x 960 screen: a camera at z = -10 looking at a box with a tap receiver at the origin
// (on screen around the centre, 270 x 480), and a button at the bottom-left corner.
struct EventFixture : ::testing::Test {
    test::PhysicsTestWorld tw;
    PointerInput& input = tw.world.addService<PointerInput>(std::make_unique<PointerInput>());
    EventSystem& events = tw.world.addService<EventSystem>(std::make_unique<EventSystem>(tw.world));
    TapProbe* gate = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;

    EventFixture() {
        ui::screen(tw.world).setSize(540, 960);
        GameObject& camObj = tw.world.createObject("Main Camera");
        camObj.transform().setPosition({0, 0, -10});
        camObj.addComponent<Camera>().setScreenSize(540, 960);
        // The receiver sits on the gate; the collider the ray hits is on its child.
        GameObject& gateObj = tw.world.createObject("gate");
        gate = &gateObj.addComponent<TapProbe>();
        tw.staticBox("door", {0, 0, 0}, {1, 1, 1}).setParent(&gateObj);
        ui::Canvas& canvas = ui::createCanvas(tw.world, "Canvas");
        GameObject& b = ui::addUiChild(canvas.gameObject(), "Restart");
        ui::rectOf(b).place({0, 0}, {400, 400}, {0, 0});  // reference units: 200 x 200 pixels here
        b.addComponent<ui::Image>();
        button = &b.addComponent<ui::Button>();
        button->onClick().subscribe([this] { ++clicks; });
    }
    void tap(vec2 p) {
        input.press(p);
        input.release(p);
        tw.step();
    }
};

TEST_F(EventFixture, ATapOnNothingInTheUiReachesTheObjectUnderIt) {
    tap({270, 480});
    EXPECT_EQ(gate->taps, 1) << "the receiver above the hit collider gets the tap";
    tap({20, 900});  // empty sky
    EXPECT_EQ(gate->taps, 1);
}

TEST_F(EventFixture, TheUiWinsOverTheSceneBehindIt) {
    ui::rectOf(button->gameObject()).place({0.5f, 0.5f}, {400, 400});  // right over the gate
    tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gate->taps, 0);
}

TEST_F(EventFixture, ABlockingPanelCatchesTapsMeantForTheScene) {
    ui::Canvas* canvas = tw.world.find("Canvas")->getComponent<ui::Canvas>();
    GameObject& fade = ui::addUiChild(canvas->gameObject(), "FadePanel");
    ui::rectOf(fade).stretch();
    fade.addComponent<ui::Image>();
    ui::CanvasGroup& group = fade.addComponent<ui::CanvasGroup>();
    group.setBlocksRaycasts(true);
    tap({270, 480});
    tap({50, 50});
    EXPECT_EQ(gate->taps, 0);
    EXPECT_EQ(clicks, 0);
    group.setBlocksRaycasts(false);
    tap({270, 480});
    EXPECT_EQ(gate->taps, 1);
}

TEST_F(EventFixture, PressOnTheObjectAndReleaseElsewhereIsNoTap) {
    input.press({270, 480});
    tw.step();
    input.moveTo({20, 900});
    tw.step();
    input.release({20, 900});
    tw.step();
    EXPECT_EQ(gate->taps, 0);
    input.press({50, 50});
    tw.step();
    input.release({270, 480});
    tw.step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(gate->taps, 0) << "a press that began on the UI never taps the scene";
}

}  // namespace
}  // namespace tumble
