/*
 * Covers how command-line switches become options, how a headless run advances the world's clock,
 * and how a windowed run pauses, resumes and ends. The window test queues SDL events and then
 * calls tick to have them handled, so each expectation depends on the pushes and ticks before it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/app_options.h"
#include "engine/platform/sdl_app.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(AppOptions, EngineSwitchesAreReadAndTheRestIsLeftInOrder) {
    AppOptions o;
    EXPECT_EQ(parseAppOptions({"--stage", "3", "--size", "720x1280", "--headless", "--frames", "12", "--data-dir",
                               "/tmp/x", "--mute", "--quality", "low", "--frame-report", "f.json", "--fps", "--debug"},
                              o),
              "");
    EXPECT_EQ(o.quality, QualityMode::Low);
    EXPECT_EQ(o.frameReport, "f.json");
    EXPECT_TRUE(o.fps);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // An unknown switch is no error: --stage stays, and so does the 3 after it, as a separate
    // word.
    EXPECT_EQ(o.rest, (std::vector<std::string>{"--stage", "3", "--debug"}));
}

TEST(AppOptions, BadValuesNameTheSwitchAndTheForm) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The bad forms are a missing, zero or extra dimension, a negative count, an unknown word, and
    // a switch that ends the list without its value. The quality case looks for the accepted words
    // instead of the switch's name.
    for (const Case& c : {Case{{"--size", "540"}, "--size"}, Case{{"--size", "0x960"}, "--size"},
                          Case{{"--size", "540x960x2"}, "--size"}, Case{{"--frames", "-3"}, "--frames"},
                          Case{{"--frames"}, "--frames"}, Case{{"--data-dir"}, "--data-dir"},
                          Case{{"--quality", "medium"}, "high, low, lower, lowest or auto"}, Case{{"--frame-report"}, "--frame-report"}}) {
        AppOptions o;
        std::string err = parseAppOptions(c.args, o);
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.args[0] << ": " << err;
    }
}

TEST(AppHeadless, RunsTheRequestedFramesOnTheVirtualClock) {
    test::TestWorld tw;
    AppOptions o;
    o.headless = true;
    o.frames = 90;
    std::string error;
    auto app = App::create(o, tw.log, &error);
    ASSERT_TRUE(app) << error;
    app->run(tw.world);
    EXPECT_EQ(tw.world.time().frameCount(), 90);
    // 90 frames at 1/60 second each make 1.5 seconds, however fast the machine runs them.
    EXPECT_NEAR(tw.world.time().time(), 1.5, 1e-6);
}

// A real window on the offscreen video driver (Mesa, no X server needed).
TEST(AppWindow, PausesWhileMinimisedOrUnfocusedAndResumes) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::TestWorld tw;
    AppOptions o;
    std::string error;
    auto app = App::create(o, tw.log, &error);
    ASSERT_TRUE(app) << error;
    // The options were left untouched, so this is the default size.
    EXPECT_EQ(app->pixelWidth(), 540);
    EXPECT_EQ(app->pixelHeight(), 960);

    auto push = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(app->window());
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    };
    ASSERT_TRUE(app->tick(tw.world));
    auto frames = tw.world.time().frameCount();
    EXPECT_EQ(frames, 1);

    push(SDL_WINDOWEVENT_MINIMIZED);
    // A paused tick still returns true, so the caller's loop goes on, but the frame count stays at
    // 1.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->tick(tw.world));
    EXPECT_TRUE(app->paused());
    EXPECT_EQ(tw.world.time().frameCount(), frames);
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app->tick(tw.world));  // the restore arrives while waiting
    ASSERT_TRUE(app->tick(tw.world));
    EXPECT_FALSE(app->paused());
    EXPECT_GT(tw.world.time().frameCount(), frames);
    EXPECT_LT(tw.world.time().deltaTime(), 0.2f) << "the paused time is not one long frame";

    frames = tw.world.time().frameCount();
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app->tick(tw.world));
    EXPECT_TRUE(app->paused());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->tick(tw.world);
    app->tick(tw.world);
    EXPECT_FALSE(app->paused());

    push(SDL_WINDOWEVENT_CLOSE);
    // False tells the caller to stop; pausing never gave that answer above.
    EXPECT_FALSE(app->tick(tw.world));
    EXPECT_TRUE(tw.log.contains("paused"));
    EXPECT_TRUE(tw.log.contains("resumed"));
}

}  // namespace
}  // namespace tumble
