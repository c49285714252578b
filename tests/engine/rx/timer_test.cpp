/*
 * Checks one-shot and repeating timer observables by running a fresh test world frame by frame and
 * recording the frame number at which each callback runs. A callback pushes the world's frame
 * count into a list, so one comparison covers both when it fired and how often. The world has to
 * be stepped for anything to fire, and the expected frames follow from a step of 1/60 s scaled by
 * the world's time scale. The later cases cover lifetime: disposing a handle, outliving the world,
 * and being bound to a component that a scene load destroys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/timer.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using rx::Subscription;
using Frames = std::vector<std::int64_t>;

TEST(RxTimer, OneShotTimersFireOnceOnTheExpectedFrame) {
    struct Case {
        const char* name;
        std::function<rx::Observable<rx::Unit>(World&)> make;
        // Nonzero values show that the delay counts from the subscription and not from the start
        // of the world: 10 + 30 gives frame 40.
        int subscribeAfter;  // frames run before subscribing
        std::int64_t expectedFrame;
    };
    const Case cases[] = {
        // 1/60 s frames: 0.5 s have passed at the start of frame 30.
        {"timer(0.5)", [](World& w) { return rx::timer(w, 0.5); }, 0, 30},
        {"timer(0.5) from frame 10", [](World& w) { return rx::timer(w, 0.5); }, 10, 40},
        {"timerFrames(5)", [](World& w) { return rx::timerFrames(w, 5); }, 0, 5},
        {"timerFrames(5) from frame 10", [](World& w) { return rx::timerFrames(w, 5); }, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        tw.step(c.subscribeAfter);
        Frames fired;
        Subscription sub = c.make(tw.world).subscribe([&] { fired.push_back(tw.world.time().frameCount()); });
        // Stops one frame short of the expected one, for example 40 - 10 - 1 = 29 frames after
        // subscribing at frame 10, so a timer that fires early is caught.
        tw.step(c.expectedFrame - c.subscribeAfter - 1);
        EXPECT_TRUE(fired.empty());
        EXPECT_FALSE(sub.isDisposed());
        // Runs far past the due frame, so a timer that repeated would add further entries to the
        // list.
        tw.step(120);
        EXPECT_EQ(fired, Frames{c.expectedFrame});
        EXPECT_TRUE(sub.isDisposed());
    }
}

TEST(RxTimer, TimeScaleStretchesTimers) {
    test::TestWorld tw;
    tw.world.time().setTimeScale(0.5f);
    Frames fired;
    // The returned subscription is dropped here and the timer still fires, so letting go of a
    // handle does not cancel it.
    rx::timer(tw.world, 0.5).subscribe([&] { fired.push_back(tw.world.time().frameCount()); });
    tw.step(120);
    // At half speed a frame adds 1/120 s of world time, so 0.5 s takes 60 frames instead of 30.
    EXPECT_EQ(fired, Frames{60});
}

TEST(RxTimer, DisposingAPendingTimerCancelsIt) {
    // Declared outside the block so that it is still held when the world has been destroyed.
    Subscription outlivesWorld;
    {
        test::TestWorld tw;
        int fired = 0;
        Subscription pending = rx::timer(tw.world, 0.5).subscribe([&] { ++fired; });
        Subscription frames = rx::timerFrames(tw.world, 5).subscribe([&] { ++fired; });
        // Three frames leave both timers pending, since they are due at frames 5 and 30; the 60
        // frames after disposal pass both.
        tw.step(3);
        pending.dispose();
        frames.dispose();
        tw.step(60);
        EXPECT_EQ(fired, 0);
        outlivesWorld = rx::timer(tw.world, 10).subscribe([&] { ++fired; });
    }
    outlivesWorld.dispose();  // the scheduler is gone: nothing to cancel, nothing to touch
}

TEST(RxTimer, IntervalRepeatsUntilDisposed) {
    test::TestWorld tw;
    Frames fired;
    Subscription sub = rx::interval(tw.world, 0.5).subscribe([&] { fired.push_back(tw.world.time().frameCount()); });
    tw.step(100);
    sub.dispose();
    // Frames 120 and 150 fall in this stretch and would show up if the interval were still
    // running.
    tw.step(60);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(fired, (Frames{30, 60, 90}));
}

/// Starts two 3-second timers when it wakes: one left free, one bound to itself.
struct PauseStarter : Component {
    // Both lists belong to the test, because the component is destroyed before the results are
    // read.
    Frames* freeFired;
    Frames* boundFired;
    PauseStarter(Frames* f, Frames* b) : freeFired(f), boundFired(b) {}
    void awake() override {
        // Captures no `this`: it runs after this component is gone.
        rx::timer(world(), 3).subscribe([f = freeFired, w = &world()] { f->push_back(w->time().frameCount()); });
        // The lambda uses `this`, so the subscription must be tied to the component; otherwise it
        // would run on a destroyed object at 3 s.
        rx::timer(world(), 3).subscribe([this] { boundFired->push_back(world().time().frameCount()); }).addTo(*this);
    }
};

TEST(RxTimer, FreeTimerSurvivesARestartWhileABoundOneEndsWithItsComponent) {
    test::TestWorld tw;
    Frames freeFired, boundFired;
    tw.world.createObject("MainLoop").addComponent<PauseStarter>(&freeFired, &boundFired);
    tw.step(30);
    tw.world.loadScene(Scene{"restart", [](World&) {}});  // destroys every object
    EXPECT_EQ(tw.world.rootCount(), 0u);
    tw.step(200);
    // 3 s is 180 frames counted from the wake at frame 0; the load at frame 30 neither resets the
    // frame count nor delays the timer.
    EXPECT_EQ(freeFired, Frames{180});
    EXPECT_TRUE(boundFired.empty());
}

}  // namespace
}  // namespace tumble
