// Completing, killing, targets and changes made from callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

class TweenControl : public test::TweenFixture {};

TEST_F(TweenControl, CompleteJumpsToTheEndAndFiresCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
        value = 0;
        int updates = 0, completions = 0;
        auto t = linear(10, 1).onUpdate([&] { ++updates; }).onComplete([&] { ++completions; });
        // Starts the tween and counts one update, so that an update made by the completion shows
        // up as the second.
        tw.step();
        ASSERT_EQ(updates, 1);
        // The value reaches its end either way; the flag decides whether the final update and the
        // completion are reported.
        t.complete(withCallbacks);
        EXPECT_EQ(value, 10.0f);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(updates, withCallbacks ? 2 : 1);
        EXPECT_EQ(completions, withCallbacks ? 1 : 0);
        t.complete();  // inactive handle: nothing happens
        t.kill();
        tw.step(3);
        EXPECT_EQ(completions, withCallbacks ? 1 : 0);
    }
}

TEST_F(TweenControl, CompletingATweenStillInItsDelayReadsItsStartAndLandsOnTheEnd) {
    value = 1;
    // Two yoyo loops go to 2 and back again, so the end of the whole tween is its start value.
    auto t = linear(2, 1).setDelay(5).setLoops(2, LoopType::Yoyo);
    tw.step();
    value = 7;
    t.complete();
    // A result of 1 would mean the start was read at creation, and 2 that the second loop was
    // ignored.
    EXPECT_EQ(value, 7.0f) << "an even yoyo ends on its start, read at completion";
}

TEST_F(TweenControl, KillStopsWhereItStandsWithoutCallbacks) {
    setFrameTime(0.25f);
    int completions = 0;
    auto t = linear(10, 1).onComplete([&] { ++completions; });
    tw.step(2);
    t.kill();
    EXPECT_FALSE(t.isActive());
    // A killed tween is neither active nor playing, unlike a paused one, which stays active.
    EXPECT_FALSE(t.isPlaying());
    tw.step(4);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, PauseHoldsTheTweenUntilPlay) {
    setFrameTime(0.25f);
    auto t = linear(10, 1);
    tw.step();
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    tw.step(3);
    EXPECT_EQ(value, 2.5f);
    t.play();
    tw.step();
    // Paused time is not made up: one more quarter second leads from 2.5 to 5.
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenControl, PerTargetKillAndCompleteTouchOnlyThatTargetsTweens) {
    setFrameTime(0.25f);
    GameObject& other = tw.world.createObject("other");
    float a = 0, b = 0, c = 0;
    int aCompleted = 0;
    auto tweenOf = [&](GameObject* target, float& v) {
        return tweens()
            .to<float>(
                target, [&v] { return v; }, [&v](float x) { v = x; }, 8.0f, 1.0f)
            .setEase(Ease::Linear);
    };
    tweenOf(&obj, a).onComplete([&] { ++aCompleted; });
    // Still in its delay, so it has not touched `a`, but it belongs to the target and must be
    // counted by the kill.
    tweenOf(&obj, a).setDelay(10);
    tweenOf(&other, b);
    tweenOf(nullptr, c);
    tw.step();
    EXPECT_TRUE(tweens().isTweening(obj));

    // Counts both the running and the delayed tween. The running one lands on 8 and reports its
    // completion.
    EXPECT_EQ(tweens().killTweensOf(obj, /*complete=*/true), 2);
    EXPECT_EQ(a, 8.0f);
    EXPECT_EQ(aCompleted, 1);
    EXPECT_FALSE(tweens().isTweening(obj));
    EXPECT_EQ(tweens().killTweensOf(obj), 0);
    tw.step();
    // The tweens on the other object and on no object have run two frames undisturbed: 8 * 0.5 =
    // 4.
    EXPECT_EQ(b, 4.0f);
    EXPECT_EQ(c, 4.0f);

    EXPECT_EQ(tweens().completeTweensOf(other, /*withCallbacks=*/false), 1);
    EXPECT_EQ(b, 8.0f);
    tw.step();
    // What remains is the tween without a target, which no call per object reaches.
    EXPECT_EQ(tweens().activeCount(), 1u);
}

// The setter writes through a raw pointer into the target, as game code does.
struct Holder : Component {
    float v = 0;
};

TEST_F(TweenControl, TweenDiesWithItsTargetAndNeverTouchesItAgain) {
    GameObject& doomed = tw.world.createObject("doomed");
    Holder* h = &doomed.addComponent<Holder>();
    int setterCalls = 0, completions = 0;
    // Shared by both tweens on the doomed object, so one counter shows whether either of them
    // still writes through `h`, which dangles once the object is freed.
    auto set = [h, &setterCalls](float x) {
        h->v = x;
        ++setterCalls;
    };
    auto alone = tweens()
                     .to<float>(
                         &doomed, [h] { return h->v; }, set, 1.0f, 1.0f)
                     .onComplete([&] { ++completions; });
    auto inside = tweens().to<float>(
        &doomed, [h] { return h->v; }, set, 1.0f, 1.0f);
    // Drives the fixture's own value and has no tie to the doomed object, so it shows whether the
    // sequence keeps playing.
    auto survivor = linear(1, 1);
    auto seq = tweens().sequence().append(inside).join(survivor);
    tw.step(3);
    const int callsBefore = setterCalls;
    ASSERT_GT(callsBefore, 0);

    tw.world.destroy(doomed);  // marked now, freed at the end of the next frame
    tw.step();
    EXPECT_FALSE(alone.isActive());
    EXPECT_TRUE(seq.isActive()) << "the sequence goes on without the lost tween";
    tw.step(10);
    // Unchanged since before the destruction, so the writes stopped as soon as the object was
    // marked and not only when it was freed.
    EXPECT_EQ(setterCalls, callsBefore);
    // Losing the target is not a completion, so the callback stays silent.
    EXPECT_EQ(completions, 0);
    tw.simulate(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(seq.isActive());
    alone.complete();  // inactive: must not reach the freed object
    EXPECT_EQ(setterCalls, callsBefore);
}

TEST_F(TweenControl, CallbacksMayCreateAndKillTweensWhileTweensAdvance) {
    setFrameTime(0.25f);
    float spawned = -1, victim = 0;
    int victimSets = 0;
    // Declared ahead of its tween because the callback below captures it by reference and needs
    // the real handle when it runs.
    ValueTween<float> victimTween;

    // Created in onComplete during the pass: joins the pass with no time.
    linear(1, 0.25f).onComplete([&] {
        tweens()
            .to<float>(
                nullptr, [] { return 0.0f; }, [&](float x) { spawned = x; }, 1.0f, 1.0f)
            .from(0.5f);
    });
    // Kills itself and a tween created after it, from its first update.
    auto self = std::make_shared<Tween>();
    *self = tweens()
                .to<float>(
                    nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)
                .onUpdate([&, self] {
                    self->kill();
                    victimTween.kill();
                });
    // Created after the tween that kills it, so in the pass its turn comes later and the kill must
    // keep its setter from ever being called.
    victimTween = tweens().to<float>(
        nullptr, [&] { return victim; },
        [&](float x) {
            victim = x;
            ++victimSets;
        },
        1.0f, 1.0f);

    tw.step();
    EXPECT_EQ(value, 1.0f);
    // Exactly the given start: the new tween takes part in the running pass but gets none of that
    // frame's time.
    EXPECT_EQ(spawned, 0.5f) << "the new tween applied its start in the same pass";
    EXPECT_FALSE(self->isActive());
    EXPECT_EQ(victimSets, 0);
    tw.step();
    EXPECT_GT(spawned, 0.5f);
    self.reset();
    // Just the spawned tween is left; the first has completed and the other two were killed.
    EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweenControl, CompleteFromItsOwnUpdateEndsAfterThatUpdate) {
    int completions = 0;
    // Declared before the assignment so that the callback can capture it by reference and complete
    // the tween through it.
    ValueTween<float> t;
    t = linear(10, 1)
            .onUpdate([&] {
                if (value > 1) t.complete();
            })
            .onComplete([&] { ++completions; });
    // On its own the tween would stand at 2.5 by now, so the 10 comes from the completion
    // requested once the value passed 1.
    tw.simulate(0.25);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
}

}  // namespace
}  // namespace tumble
