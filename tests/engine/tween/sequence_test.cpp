// Timelines: placement, callbacks, loops, and the game's own sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/shortcuts.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

// Compares each component on its own. A failure is reported at these lines and not at the caller,
// so the values in the message have to identify the check.
void expectNear(vec3 a, vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class SequenceLayout : public test::TweenFixture {
protected:
    /// A linear 0 -> 1 tween of its own float.
    ValueTween<float> ramp(float& v, float duration) {
        // Holds `v` by reference and has no target object, so the float must outlive the tween.
        // With linear easing from 0 to 1 the value equals the elapsed share of the duration.
        return tweens()
            .to<float>(
                nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration)
            .setEase(Ease::Linear);
    }
};

TEST_F(SequenceLayout, AppendJoinInsertIntervalsAndCallbacksLandWhereTheySay) {
    // A quarter second is exact in binary, so times and linear values add up without error and can
    // be compared with EXPECT_EQ.
    setFrameTime(0.25f);
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> fired;
    auto at = [&](const char* name) {
        return [&, name] { fired.push_back(name + std::string("@") + std::to_string(tw.now())); };
    };
    Sequence s = tweens().sequence();
    // An append goes at the current end, a join starts together with the last appended tween, and
    // an insert uses an absolute time. The final prepend moves what has been placed so far, so the
    // cue goes from 1 s to 2 s and the length from 2.5 s to 3.5 s.
    s.append(ramp(a, 1))      // [0, 1]
        .join(ramp(b, 0.5f))  // [0, 0.5]
        .appendInterval(0.5f)
        .append(ramp(c, 1))            // [1.5, 2.5]
        .insert(0.25f, ramp(d, 0.5f))  // [0.25, 0.75]
        .insertCallback(1, at("cue"))  // 1
        .appendCallback(at("end"))     // 2.5
        .prependInterval(1)            // everything one second later
        .onComplete(at("complete"));
    EXPECT_EQ(s.duration(), 3.5f);
    EXPECT_EQ(tweens().activeCount(), 1u) << "the tweens now belong to the sequence";

    // With the shift, `a` and `b` started at 1 s and are 0.25 s in: a quarter of one second and
    // half of 0.5 s. `d` starts at this very moment and still reads 0.
    tw.step(5);  // 1.25 s
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f);
    tw.step();  // 1.5
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(d, 0.5f);
    tw.step(2);  // 2.0
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"cue@2.000000"}));
    // `c` now runs from 2.5 s to 3.5 s, so a quarter of it has passed.
    tw.step(3);  // 2.75
    EXPECT_EQ(c, 0.25f);
    tw.step(3);  // 3.5
    EXPECT_EQ(c, 1.0f);
    // The last callback and the completion share a time, and the completion comes second.
    EXPECT_EQ(fired, (std::vector<std::string>{"cue@2.000000", "end@3.500000", "complete@3.500000"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceLayout, ATweenReadsItsStartWhenThePlayheadReachesIt) {
    setFrameTime(0.25f);
    value = 1;
    Sequence s = tweens().sequence();
    // Reading the starts at creation would give 1 for each of the three tweens. Read on arrival
    // they are 1, 3 and 10, so halfway through the second the value is 1.5 and halfway through the
    // third 10.5.
    s.append(linear(3, 0.5f)).append(linear(0, 0.5f)).appendCallback([&] { value = 10; }).append(linear(11, 0.5f));
    tw.step(2);
    EXPECT_EQ(value, 3.0f);
    tw.step();
    EXPECT_EQ(value, 1.5f) << "the second tween starts from the first one's end";
    tw.step(2);  // the callback sets 10 at 1 s; the third tween starts from there
    EXPECT_EQ(value, 10.5f);
}

TEST_F(SequenceLayout, CompletingPlaysTheRestAndCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
        float a = 0, b = 0;
        int cues = 0, completions = 0;
        Sequence s = tweens().sequence();
        // No frame runs before the completion, so it has to start and finish both tweens itself,
        // passing the cue between them.
        s.append(ramp(a, 1)).appendCallback([&] { ++cues; }).append(ramp(b, 1).from(0.5f)).onComplete([&] {
            ++completions;
        });
        // The flag silences the cue inside the timeline as well as the completion, but the tweens
        // reach their ends either way.
        s.complete(withCallbacks);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 1.0f);
        EXPECT_EQ(cues, withCallbacks ? 1 : 0);
        EXPECT_EQ(completions, withCallbacks ? 1 : 0);
        EXPECT_FALSE(s.isActive());
    }
}

class SequenceCallbacks : public test::TweenFixture {};

TEST_F(SequenceCallbacks, FireOncePerLoopAndAKillFromOneStopsTheRest) {
    setFrameTime(0.25f);
    std::vector<std::string> fired;
    Sequence s = tweens().sequence();
    // The latest callback, at 1 s, sets the length of the loop, as there is no tween to do so.
    s.insertCallback(0, [&] { fired.push_back("a"); })
        .insertCallback(0.5f, [&] { fired.push_back("b"); })
        .insertCallback(1, [&] { fired.push_back("c"); })
        .setLoops(3);
    tw.step(4);  // one loop: the end of loop 1 and the start of loop 2 share 1 s
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    // The callback at the start of loop 2 runs only now, on the first frame that moves into that
    // loop.
    tw.step();
    EXPECT_EQ(fired.back(), "a");
    EXPECT_EQ(fired.size(), 4u);

    s.kill();
    fired.clear();
    Sequence k = tweens().sequence();
    // Both callbacks share one time and run in the order they were inserted, so the kill has to
    // take effect between two callbacks of the same frame. `k` is captured by reference and must
    // outlive the sequence.
    k.insertCallback(0.25f, [&] {
         fired.push_back("kill");
         k.kill();
     }).insertCallback(0.25f, [&] { fired.push_back("after"); });
    tw.step(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(k.isActive());
}

TEST_F(SequenceCallbacks, CompleteFromInsideFinishesTheRestOnce) {
    int before = 0, after = 0, completions = 0;
    Sequence s = tweens().sequence();
    s.insertCallback(0.1f, [&] { ++before; })
        .insertCallback(0.2f, [&] { s.complete(); })
        .insertCallback(0.3f, [&] { ++after; })
        .append(linear(5, 1))
        .onComplete([&] { ++completions; });
    // Stops before 0.3 s, so `after` can be 1 only through the completion, and likewise the value
    // 5.
    tw.simulate(0.25);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceCallbacks, ASequenceInsideASequenceRestartsWithEachLoop) {
    setFrameTime(0.25f);
    int innerCues = 0, innerEnds = 0;
    Sequence inner = tweens().sequence();
    // The fixed start of 0 gives each pass the same range, although the value stands at 1 when the
    // inner sequence comes round again.
    inner.append(linear(1, 0.5f).from(0)).appendCallback([&] { ++innerCues; }).onComplete([&] { ++innerEnds; });
    Sequence outer = tweens().sequence();
    // Half a second of pause and half a second of inner sequence make a loop of 1 s, so the inner
    // one plays from 0.5 to 1 s and again from 1.5 to 2 s.
    outer.appendInterval(0.5f).append(inner).setLoops(2);
    tw.step(3);  // 0.75 s: the inner one is halfway
    EXPECT_EQ(value, 0.5f);
    tw.step(3);  // 1.5 s: halfway through the outer's second loop: the inner one starts over
    EXPECT_EQ(innerCues, 1);
    EXPECT_EQ(value, 0.0f);
    tw.step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(innerCues, 2);
    EXPECT_EQ(innerEnds, 2) << "a tween inside a sequence completes each time it is played to its end";
    EXPECT_FALSE(outer.isActive());
    // The inner handle ends with the outer sequence that took it over, not after its own first
    // pass.
    EXPECT_FALSE(inner.isActive());
}

TEST(SequenceDeathTest, ATweenThatRanOnItsOwnCannotBeAppended) {
#ifdef NDEBUG
    // The assertion is compiled out when NDEBUG is set, so there would be no death to observe.
    GTEST_SKIP() << "programming errors assert only in debug builds";
#else
    // Runs the statement in a freshly started copy of the test program instead of a bare fork,
    // which is the safer choice when threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Stepping once starts the tween on its own, and the append after it must then abort. The
    // message is matched too, so a crash for another reason does not pass.
    EXPECT_DEATH(
        {
            test::TestWorld tw;
            float v = 0;
            auto t = tw.world.tweens().to<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
            tw.step();
            tw.world.tweens().sequence().append(t);
        },
        "already started on its own");
#endif
}

// The game's moving platform: four legs around a centre, looping for ever.
class SequencePlatform : public test::TweenFixture {};

TEST_F(SequencePlatform, FourLegLoopHitsItsMarksAndRepeatsEveryFourLegs) {
    const vec3 c(2, 1, 0), a(0, 3, 0);
    // Used as the duration of a leg in seconds, so a larger number makes the platform slower. One
    // leg is 60 frames.
    const float moveSpeed = 1;
    obj.transform().setLocalPosition(c);
    Sequence s = tweens().sequence(&obj);
    // OutCubic slows down towards the far points and InCubic speeds up from them, so the platform
    // passes the centre at full speed. The last leg ends where the first began, which lets a
    // restart follow without a jump.
    s.append(tween::localMove(obj, c + a, moveSpeed).setEase(Ease::OutCubic))
        .append(tween::localMove(obj, c, moveSpeed).setEase(Ease::InCubic))
        .append(tween::localMove(obj, c - a, moveSpeed).setEase(Ease::OutCubic))
        .append(tween::localMove(obj, c, moveSpeed).setEase(Ease::InCubic))
        .setLoops(-1, LoopType::Restart);

    const vec3 marks[] = {c + a, c, c - a, c};
    std::vector<vec3> firstLoop;
    for (int leg = 0; leg < 4; ++leg) {
        for (int f = 0; f < 60; ++f) {
            tw.step();
            firstLoop.push_back(obj.transform().localPosition());
        }
        expectNear(obj.transform().localPosition(), marks[leg]);
    }
    // Index 29 is the 30th frame, at 0.5 s. OutCubic gives 1 - 0.5 cubed = 0.875 there, so y is 1
    // + 3 * 0.875 = 3.625.
    expectNear(firstLoop[29], c + a * 0.875f);  // OutCubic at half a leg
    // Compares two more loops with the recorded one frame by frame, so a position or time error
    // that builds up from loop to loop would show.
    for (int loop = 1; loop < 3; ++loop)
        for (size_t f = 0; f < firstLoop.size(); ++f) {
            tw.step();
            const vec3 p = obj.transform().localPosition();
            ASSERT_NEAR(glm::distance(p, firstLoop[f]), 0.0f, 1e-4f) << "loop " << loop << " frame " << f;
        }
    EXPECT_TRUE(s.isActive());
}

// The speech balloon: swells and drifts up, then back, for ever; killed with complete it
// stays where it is.
class SequenceBalloon : public test::TweenFixture {};

TEST_F(SequenceBalloon, SwayYoyosAndKillWithCompleteLeavesItWhereItStands) {
    setFrameTime(0.25f);
    const vec3 p(1, 2, 0), drift(0.3f, 0.06f, 0);
    // Differs from the 1 that the callback sets, which makes it visible whether the swell read its
    // start before or after the reset.
    obj.transform().setLocalScale(vec3(0.5f));
    int resets = 0, completions = 0;
    Sequence s = tweens().sequence(&obj);
    // Inserted before the tweens at the same time 0, so the reset runs first and the swell goes
    // from 1 to 1.2, giving 1.1 halfway. Starting from 0.5 it would give 0.85. The move has a
    // fixed start and does not depend on this order.
    s.insertCallback(0,
                     [&] {
                         obj.transform().setLocalScale(vec3(1));
                         ++resets;
                     })
        .append(tween::scale(obj, 1.2f, 0.5f).setEase(Ease::InOutSine))
        .join(tween::localMove(obj, p + drift, 0.5f).from(p).setEase(Ease::InOutSine))
        .setLoops(-1, LoopType::Yoyo)
        .onComplete([&] { ++completions; });

    tw.step();  // 0.25
    EXPECT_NEAR(obj.transform().localScale().x, 1.1f, 1e-6) << "the swell starts from the reset scale";
    expectNear(obj.transform().localPosition(), p + drift * 0.5f, 1e-6f);
    tw.step();  // 0.5: fully swollen
    EXPECT_NEAR(obj.transform().localScale().x, 1.2f, 1e-6);
    // The second loop is played backwards, so the scale goes from 1.2 to 1 between 0.5 s and 1 s.
    tw.step(2);  // 1.0: back
    EXPECT_NEAR(obj.transform().localScale().x, 1.0f, 1e-6);
    expectNear(obj.transform().localPosition(), p, 1e-6f);
    tw.step(3);  // 1.75: on the way back again
    // The fourth loop began at 1.5 s and runs backwards, so it has not reached the callback at its
    // time 0 again.
    EXPECT_EQ(resets, 3) << "once per loop: at 0, at the return at 1 s, and at the start of the next";
    const vec3 scale = obj.transform().localScale(), pos = obj.transform().localPosition();
    EXPECT_NEAR(scale.x, 1.1f, 1e-6);

    // An endless loop has no final position to jump to. The flag therefore only adds the
    // completion callback, and scale and position stay as they are.
    s.kill(true);
    tw.step(4);
    EXPECT_EQ(obj.transform().localScale(), scale);
    EXPECT_EQ(obj.transform().localPosition(), pos);
    EXPECT_EQ(completions, 1);
}

// The count-up after a level: a pause, then the coin counter counts while its label kicks.
class SequenceCountUp : public test::TweenFixture {};

TEST_F(SequenceCountUp, CounterHoldsThenCountsWhileTheLabelPunches) {
    GameObject& label = tw.world.createObject("label");
    const vec3 home(0, -3, 0);
    label.transform().setLocalPosition(home);
    int coins = 40;
    std::string text = "40";
    std::vector<int> shown;
    // Negative means not completed yet, which the check one frame before the end relies on.
    double completedAt = -1;

    auto count = tweens()
                     .to<int>(
                         &label, [&] { return coins; }, [&](int v) { coins = v; }, 65, 0.5f)
                     .from(40)
                     .onUpdate([&] {
                         text = std::to_string(coins);
                         shown.push_back(coins);
                     });
    Sequence s = tweens().sequence(&label);
    s.appendInterval(1.8f)
        .append(count)
        .join(tween::punchLocalPosition(label, {0, 0.4f, 0}, 0.5f, 10, 1))
        .onComplete([&] { completedAt = tw.now(); });

    // Stops one frame before the pause ends. An update during the pause would write the label
    // early and put an entry in `shown`.
    tw.simulate(1.8 - 1.0 / 60);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(label.transform().localPosition(), home);
    tw.step();  // 1.8 s
    // The first update comes on the frame that reaches the tween, with no time elapsed yet, so it
    // shows the start value.
    EXPECT_EQ(shown, (std::vector<int>{40}));
    tw.simulate(0.5 - 1.0 / 60);
    EXPECT_LT(completedAt, 0);
    tw.step();  // 2.3 s
    EXPECT_NEAR(completedAt, 2.3, 1e-6);
    EXPECT_EQ(text, "65");
    // Half a second is 30 frames, and the update at its very start makes 31.
    EXPECT_EQ(shown.size(), 31u) << "one label write per frame from 1.8 s to 2.3 s";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The punch was joined to the count and has the same length, so the label is back on its exact
    // place when the sequence completes.
    EXPECT_EQ(label.transform().localPosition(), home);
}

// The coin flights: each coin waits, grows, waits its turn and flies to the counter.
class SequenceCoins : public test::TweenFixture {};

TEST_F(SequenceCoins, EachCoinLandsAfterItsOwnStagger) {
    // Fine enough to tell neighbouring coins apart, as their landings are 0.5 / 4 = 0.125 s or
    // five frames apart.
    setFrameTime(0.025f);
    const int n = 4;
    const vec3 counter(0, 5, 0);
    std::vector<GameObject*> coins;
    std::vector<double> landed(n, -1);
    for (int i = 0; i < n; ++i) {
        GameObject& coin = tw.world.createObject("coin" + std::to_string(i));
        coin.transform().setLocalScale(vec3(0));
        coins.push_back(&coin);
        // The handle is dropped; the sequence keeps running without it. The stages add up to 0.8 +
        // 0.8 + 0.125 * i + 0.2, so the coins land at 1.8, 1.925, 2.05 and 2.175 s. The pause is
        // computed from a float on the left, since `i / n` alone would be 0 in integers, and coin
        // 0 gets a pause of no length.
        tweens()
            .sequence(&coin)
            .appendInterval(0.8f)
            .append(tween::scale(coin, 1, 0.8f))
            .appendInterval(0.5f * i / n)
            .append(tween::move(coin, counter, 0.2f))
            .onComplete([&, i] { landed[i] = tw.now(); });
    }
    // The end of the growth, which is the same for each coin because the stagger comes after it.
    tw.simulate(1.6);
    for (GameObject* c : coins) EXPECT_EQ(c->transform().localScale(), vec3(1));
    // Reaches 2.6 s, well past the last landing. A coin that never landed would still hold -1.
    tw.simulate(1.0);
    for (int i = 0; i < n; ++i) {
        // Slightly more than one frame of 0.025 s, as a landing can only be noticed on a frame.
        EXPECT_NEAR(landed[i], 1.8 + 0.5 * i / n, 0.03) << "coin " << i << " (within a frame)";
        expectNear(coins[i]->transform().position(), counter);
    }
}

}  // namespace
}  // namespace tumble
