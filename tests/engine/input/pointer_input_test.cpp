/*
 * Feeds PointerInput with direct press, move and release calls or with raw SDL events, then steps
 * the world and reads the resulting state. What arrives between two steps counts as one frame, so
 * the checks after a step cover the input fed since the previous one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/pointer_input.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

struct PointerFixture : ::testing::Test {
    test::TestWorld tw;
    PointerInput& input = tw.world.addService<PointerInput>(std::make_unique<PointerInput>());
    const PointerState& s() const { return input.state(); }
};

TEST_F(PointerFixture, PressHoldReleaseAcrossFrames) {
    input.press({100, 200});
    tw.step();
    EXPECT_TRUE(s().down);
    EXPECT_TRUE(s().held);
    EXPECT_FALSE(s().up);
    input.moveTo({130, 180});
    tw.step();
    EXPECT_FALSE(s().down);
    EXPECT_TRUE(s().held);
    // The delta is measured from the previous frame's position, 130 - 100 and 180 - 200, while
    // pressPosition stays where the press began.
    EXPECT_EQ(s().delta, vec2(30, -20));
    EXPECT_EQ(s().pressPosition, vec2(100, 200));
    input.release({130, 180});
    tw.step();
    EXPECT_TRUE(s().up);
    EXPECT_FALSE(s().held);
    tw.step();
    EXPECT_FALSE(s().up);
}

TEST_F(PointerFixture, PressAndReleaseInOneFrameReportBoth) {
    input.press({10, 10});
    input.release({12, 10});
    tw.step();
    EXPECT_TRUE(s().down);
    EXPECT_TRUE(s().up);
    // down and up are edges within the frame and can both be set, but held tells how the frame
    // ended.
    EXPECT_FALSE(s().held);
    EXPECT_EQ(s().position, vec2(12, 10));
}

TEST_F(PointerFixture, SdlMouseAndTouchMapToPixelsWithYUpAndTouchMouseIsIgnored) {
    const vec2 window(270, 480), pixels(540, 960);  // a 2x high-density window
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 135;
    e.button.y = 120;
    input.handleSdlEvent(e, window, pixels);
    tw.step();
    EXPECT_TRUE(s().down);
    // Window points are scaled by 540 / 270 = 2 and y is flipped: x = 135 * 2 = 270, y = 960 - 120
    // * 2 = 720.
    EXPECT_EQ(s().position, vec2(270, 720));

    SDL_Event synthetic = e;  // the mouse echo of a touch
    synthetic.type = SDL_MOUSEBUTTONUP;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    input.handleSdlEvent(synthetic, window, pixels);
    tw.step();
    // Had the echo counted as a release, held would be false here.
    EXPECT_TRUE(s().held);

    e.type = SDL_MOUSEBUTTONUP;
    input.handleSdlEvent(e, window, pixels);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    input.handleSdlEvent(f, window, pixels);
    SDL_Event second = f;  // a second finger is not the primary pointer
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    input.handleSdlEvent(second, window, pixels);
    tw.step();
    EXPECT_TRUE(s().up);
    EXPECT_TRUE(s().down);
    // Finger coordinates are fractions of the window with y down: 0.25 * 540 = 135 and (1 - 0.75)
    // * 960 = 240. Following the second finger would give x = 486.
    EXPECT_EQ(s().position, vec2(135, 240));
}

}  // namespace
}  // namespace tumble
