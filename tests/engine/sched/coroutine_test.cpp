/*
 * Checks coroutines and delayed calls that a component starts on the world's scheduler. A sequence
 * runs immediately up to its first wait, then resumes from the scheduler while the test steps
 * frames, and its marks record label and frame. Sequences belong to the component that started
 * them, so stopping, deactivating or destroying that owner ends them, whereas a call placed
 * directly on the scheduler lives on. The coroutine lambdas capture by reference, and those
 * captures live in the closure, so each closure has to outlive the sequence made from it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sched/scheduler.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

struct Owner : Component {};

struct SchedFixture : ::testing::Test {
    test::TestWorld tw;
    // Initialised from `tw`, so it must stay declared after it. The reference must not be used
    // once a test has destroyed the object and run a frame.
    Owner& owner = tw.world.createObject("owner").addComponent<Owner>();
    std::vector<std::pair<std::string, std::int64_t>> marks;  // label, frame
    void mark(std::string label) { marks.emplace_back(std::move(label), tw.world.time().frameCount()); }
};

TEST_F(SchedFixture, WaitsResumeOnTheFirstFrameTheirTimeHasPassed) {
    tw.step();  // frame 1 at t = 1/60
    auto seq = [&]() -> Task {
        mark("begin");
        co_await wait(0.5);  // 30 frames
        mark("half");
        co_await waitFrames(5);
        mark("frames");
        // Lives in the coroutine frame, which stays allocated while suspended, so the delayed call
        // and the predicate can both hold a reference to it.
        bool flag = false;
        tw.world.scheduler().after(0.1, [&flag] { flag = true; });
        co_await until([&flag] { return flag; });
        mark("until");
    };
    Coroutine c = owner.startCoroutine(seq());
    EXPECT_TRUE(c.running());
    ASSERT_EQ(marks.size(), 1u) << "a sequence runs at once up to its first wait";
    tw.simulate(2.0);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].second, 1);
    // Started on frame 1, so 30 frames of waiting end on 31, and the five counted from there end
    // on 36.
    EXPECT_EQ(marks[1].second, 31);
    EXPECT_EQ(marks[2].second, 36);
    // The delayed call fires at frame 42, after this frame's sequences; until() sees it next frame.
    EXPECT_EQ(marks[3].second, 43);
    EXPECT_FALSE(c.running());
}

TEST_F(SchedFixture, StopAllCancelsAPendingStepAndDestroysTheFrame) {
    auto alive = std::make_shared<int>(0);
    // The pointer is a parameter and not a capture, so the coroutine frame holds its own copy and
    // the use count tells whether that frame still exists.
    auto seq = [&](std::shared_ptr<int> keep) -> Task {
        co_await wait(3);
        mark("hidden");  // never reached
        (void)keep;
    };
    owner.startCoroutine(seq(alive));
    // One reference is the test's own, the other sits in the suspended frame.
    EXPECT_EQ(alive.use_count(), 2);
    tw.simulate(1);
    owner.stopAllCoroutines();
    EXPECT_EQ(alive.use_count(), 1) << "locals of a stopped sequence are released at once";
    // Passes the 3 s mark, where the cancelled wait would have resumed and left a mark.
    tw.simulate(3);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SchedFixture, ASequenceMayStopItselfAndStartAnother) {
    auto second = [&]() -> Task {
        mark("second");
        co_await wait(0.1);
        mark("second-done");
    };
    auto first = [&]() -> Task {
        co_await wait(0.1);
        owner.stopAllCoroutines();  // cancels this very sequence once it suspends
        // Started after the stop, so it must survive it; it runs at once and marks "second" before
        // control returns to the first sequence.
        owner.startCoroutine(second());
        // The cancelled sequence gets no further than this suspension, which is why
        // "first-after-stop" is missing from the labels.
        co_await wait(0.1);
        mark("first-after-stop");
    };
    owner.startCoroutine(first());
    tw.simulate(1);
    std::vector<std::string> labels;
    for (auto& m : marks) labels.push_back(m.first);
    EXPECT_EQ(labels, (std::vector<std::string>{"second", "second-done"}));
}

TEST_F(SchedFixture, SequencesEndWithDeactivationOrDestructionOfTheirObject) {
    auto forever = [&]() -> Task {
        for (;;) {
            co_await waitFrames(1);
            mark("tick");
        }
    };
    owner.startCoroutine(forever());
    tw.step(3);
    EXPECT_EQ(marks.size(), 3u);
    owner.gameObject().setActive(false);
    // Switching back on in the same frame must not revive the sequence, so a stop that waited for
    // the next frame to look at the active state would fail here.
    owner.gameObject().setActive(true);
    tw.step(3);
    EXPECT_EQ(marks.size(), 3u) << "deactivation stops the object's sequences";

    owner.startCoroutine(forever());
    tw.world.destroy(owner.gameObject());
    tw.step(3);
    EXPECT_EQ(tw.world.scheduler().runningCount(), 0u);
}

TEST_F(SchedFixture, StartingOnAnInactiveObjectIsAnErrorAndDoesNothing) {
    owner.gameObject().setActive(false);
    auto seq = [&]() -> Task {
        mark("ran");
        co_return;
    };
    // The task is created before the start is refused, so the empty list also shows that calling
    // the lambda does not yet run its body.
    Coroutine c = owner.startCoroutine(seq());
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(tw.log.contains("inactive", LogLevel::Error));
}

TEST_F(SchedFixture, DelayedCallsByNameCanBeCancelledAndEndWithTheirOwner) {
    int loads = 0, ticks = 0;
    owner.invoke("loadAd", [&] { ++loads; }, 5);
    // The first call comes after 1 s and the next ones 1 s apart.
    owner.invokeRepeating("tick", [&] { ++ticks; }, 1, 1);
    tw.simulate(4);
    EXPECT_TRUE(owner.isInvoking("loadAd"));
    // Cancels by name, so the repeating "tick" of the same owner carries on.
    owner.cancelInvoke("loadAd");
    EXPECT_FALSE(owner.isInvoking("loadAd"));
    tw.simulate(2);
    EXPECT_EQ(loads, 0);
    // Calls at 1, 2, 3, 4, 5 and 6 s; the last one falls due at the very end of the 4 + 2 s
    // simulated.
    EXPECT_EQ(ticks, 6);

    // Leaves one single and one repeating call pending, so the destruction below has to end both
    // kinds.
    owner.invoke("loadAd", [&] { ++loads; }, 0.5f);
    tw.world.destroy(owner.gameObject());
    tw.simulate(2);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(ticks, 6);
}

TEST_F(SchedFixture, UnownedDelayedCallSurvivesDestructionAndFollowsTimeScale) {
    int fired = 0;
    tw.world.scheduler().after(3, [&] { ++fired; });
    tw.world.destroy(owner.gameObject());
    tw.world.time().setTimeScale(0.5f);
    // At half speed 5.9 s of frames make 2.95 s of world time, just short of 3; another 0.2 s
    // brings it to 3.05.
    tw.simulate(5.9);
    EXPECT_EQ(fired, 0);
    tw.simulate(0.2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tumble
