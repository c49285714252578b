// When a tween takes time, reads its start and lands on its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sched/scheduler.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

class TweenTiming : public test::TweenFixture {};

// At the default 1/60 s frame, 0.5 s is 30 frames. Frames 1 to 3 pass first, the hook runs in
// frame 4, and both the tween and the wait must finish in frame 34, so code that mixes the two
// stays in step.
TEST_F(TweenTiming, CreatedInAnUpdateEndsOnTheFrameAWaitOfTheSameLengthResumes) {
    // Zero doubles as "has not happened yet", since frame counts have passed zero by the time
    // either callback can run.
    std::int64_t completedAt = 0, waitedUntil = 0;
    int setsAtCreationFrame = -1;
    float valueAtCreationFrame = -1;
    struct Waiter : Component {
        std::int64_t* resumedAt = nullptr;
        Task run() {
            co_await wait(0.5);
            *resumedAt = world().time().frameCount();
        }
    };
    Waiter& waiter = obj.addComponent<Waiter>();
    waiter.resumedAt = &waitedUntil;
    value = 2;
    tw.step(3);
    // The tween and the coroutine start inside one update call, so their lengths are counted from
    // the same frame.
    inNextUpdate([&] {
        linear(4, 0.5f).onComplete([&] { completedAt = tw.world.time().frameCount(); });
        waiter.startCoroutine(waiter.run());
    });
    tw.step();  // frame 4: the tween reads and applies its start, with no time
    setsAtCreationFrame = sets;
    valueAtCreationFrame = value;
    EXPECT_EQ(setsAtCreationFrame, 1);
    EXPECT_EQ(valueAtCreationFrame, 2.0f);

    // Frames 5 to 33 bring the tween to 29/30 of its way, about 3.93, one frame short of the end.
    tw.step(29);
    EXPECT_LT(value, 4.0f);
    EXPECT_EQ(completedAt, 0);
    tw.step();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completedAt, 4 + 30);
    EXPECT_EQ(waitedUntil, completedAt);
}

// No frame is running at creation, so the first step counts in full: 1/30 of the way after one
// frame, the end after thirty. A finished tween also leaves the manager's active count.
TEST_F(TweenTiming, CreatedBetweenFramesTakesTheWholeNextFrame) {
    linear(1, 0.5f);
    tw.step();
    EXPECT_NEAR(value, (1.0f / 60) / 0.5f, 1e-6);
    tw.step(29);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTiming, CreatedAfterThePassTakesTheWholeNextFrame) {
    struct Late : Component {
        std::function<void()> fn;
        void lateUpdate() override {
            // The exchange empties fn before the call, so the tween is made once although
            // lateUpdate runs again in the second frame.
            if (fn) std::exchange(fn, nullptr)();
        }
    };
    obj.addComponent<Late>().fn = [&] { linear(1, 0.5f); };
    tw.step();
    EXPECT_EQ(sets, 0) << "created after the pass: nothing applied in this frame";
    tw.step();
    EXPECT_NEAR(value, (1.0f / 60) / 0.5f, 1e-6);
}

// With no ease set, the tween uses OutQuad, 1 - (1 - t)^2. Quarter-second frames give t = 0.25,
// 0.5, 0.75 and 1, hence 4.375, 7.5, 9.375 and 10. The last update comes before the completion
// callback.
TEST_F(TweenTiming, ValuesFollowTheEaseAndTheEndIsExactThenUpdateThenComplete) {
    setFrameTime(0.25f);
    std::vector<std::string> events;
    floatTween(10, 1)  // OutQuad
        .onUpdate([&] { events.push_back("update " + std::to_string(value)); })
        .onComplete([&] { events.push_back("complete"); });
    tw.step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"update 4.375000", "update 7.500000", "update 9.375000",
                                                "update 10.000000", "complete"}));

    // An end that the interpolation would not land on bit for bit.
    value = 0.1f;
    // The first tween has completed, so nothing else writes value now. Eighteen frames of 1/60 s
    // make up 0.3 s, and the exact comparison demands that the end value itself is written.
    floatTween(0.7f, 0.3f).setEase(Ease::InOutSine);
    setFrameTime(1.0f / 60);
    tw.step(18);
    EXPECT_EQ(value, 0.7f);
}

// Two frames of 0.25 s use up the delay exactly. The second one therefore reads and applies the
// start, 3, with no time left over, and the next two frames cover half the distance each: 4, then
// 5.
TEST_F(TweenTiming, DelayHoldsTheTweenAndItsStartIsReadWhenTheDelayEnds) {
    setFrameTime(0.25f);
    linear(5, 0.5f).setDelay(0.5f);
    tw.step();
    EXPECT_EQ(sets, 0);
    value = 3;  // changed during the delay: the tween must start from here
    tw.step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(sets, 1);
    tw.step();
    EXPECT_EQ(value, 4.0f);
    tw.step();
    EXPECT_EQ(value, 5.0f);
}

// Half speed turns a 0.25 s frame into 0.125 s, so the value is 4 + (8 - 4) x 0.125 = 4.5;
// starting from the getter's 100 would give 88.5. At scale zero, further frames add no time.
TEST_F(TweenTiming, FromOverridesTheGetterAndScaledTimeDrivesTweens) {
    setFrameTime(0.25f);
    value = 100;
    linear(8, 1).from(4);
    tw.world.time().setTimeScale(0.5f);
    tw.step();
    EXPECT_EQ(value, 4.5f);
    tw.world.time().setTimeScale(0);
    tw.step(3);
    EXPECT_EQ(value, 4.5f);
}

/// The value a fixed-step tween of 0 to 1 over 0.2 s (linear) has written at each of the
/// first 12 fixed steps, read by the next step's fixedUpdate, frames lasting `frameTime`.
std::vector<float> fixedTweenAtSteps(float frameTime) {
    test::TestWorld tw;
    tw.driver.setFrameTime(frameTime);
    float value = 0;
    struct StepReader : Component {
        float* value = nullptr;
        std::vector<float> seen;
        void fixedUpdate() override { seen.push_back(*value); }
    };
    auto& reader = tw.world.createObject("reader").addComponent<StepReader>();
    reader.value = &value;
    tw.world.tweens()
        .to<float>(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f)
        .setEase(Ease::Linear)
        .setUpdate(TweenUpdate::FixedStep);
    while (reader.seen.size() < 13) tw.step();
    // The first reading is skipped because fixedUpdate runs before the tween has taken that step.
    // A long frame can hold several steps and overshoot 13 readings, so the slice has a fixed end.
    return std::vector<float>(reader.seen.begin() + 1, reader.seen.begin() + 13);
}

TEST_F(TweenTiming, OnTheFixedStepATweenTakesEachStepWhateverTheFrameRate) {
    const std::vector<float> at60 = fixedTweenAtSteps(1.0f / 60);
    // Each 0.02 s step is a tenth of 0.2 s, so the tenth value is 1 and the last two must stay
    // there.
    for (size_t i = 0; i < at60.size(); ++i) EXPECT_NEAR(at60[i], std::min(1.0f, 0.1f * float(i + 1)), 1e-6) << i;
    // The comparison is exact. At 1/144 s many frames contain no fixed step, while 0.07 s frames
    // contain several, yet the values written must be the same.
    for (float frameTime : {1.0f / 30, 1.0f / 144, 0.07f}) EXPECT_EQ(fixedTweenAtSteps(frameTime), at60) << frameTime;
}

TEST_F(TweenTiming, OnTheFixedStepATweenMadeInAFixedUpdateTakesNoTimeFromThatStep) {
    struct Maker : Component {
        std::function<void()> fn;
        void fixedUpdate() override {
            if (fn) std::exchange(fn, nullptr)();
        }
    };
    value = 3;
    obj.addComponent<Maker>().fn = [&] { linear(4, 0.2f).setUpdate(TweenUpdate::FixedStep); };
    // One frame now holds one fixed step, so tw.step() can count steps.
    setFrameTime(0.02f);
    tw.step();
    EXPECT_EQ(sets, 1) << "its start was read and applied in that step";
    EXPECT_EQ(value, 3.0f);
    tw.step();
    EXPECT_NEAR(value, 3.1f, 1e-6);
    // The creation step took no time, so the step to 3.1 and these nine make the ten that 0.2 s
    // needs.
    tw.step(9);
    EXPECT_NEAR(value, 4.0f, 1e-6) << "ten steps of 0.02 s";
}

}  // namespace
}  // namespace tumble
