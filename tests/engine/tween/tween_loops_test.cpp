// Restart and yoyo loops, finite and endless.
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

// The expected values belong to a linear tween from 2 to 10 over 1 s. A quarter into the second
// loop, Restart gives 2 + 8 x 0.25 = 4, while Yoyo comes back from 10 and gives 8. An even yoyo
// count ends on the start, 2, and an odd one on 10.
struct LoopCase {
    const char* name;
    LoopType type;
    int count;
    float inSecondLoop;  // value 0.25 s into the second loop
    float atEnd;
};

class TweenLoops : public test::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaysEachLoopAndEndsExactlyOnTheLastLoopsEnd) {
    const LoopCase& c = GetParam();
    setFrameTime(0.25f);
    int completions = 0;
    value = 2;
    linear(10, 1).setLoops(c.count, c.type).onComplete([&] { ++completions; });
    tw.step(5);
    EXPECT_EQ(value, c.inSecondLoop);
    // With the 5 frames above this reaches frame 4 x count - 1, one short of the end, so `count`
    // has to be at least 2.
    tw.step(4 * c.count - 6);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(value, c.atEnd);
    tw.step();
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(completions, 1);
    tw.step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Values(LoopCase{"Restart2", LoopType::Restart, 2, 4, 10},
                                           LoopCase{"Yoyo2", LoopType::Yoyo, 2, 8, 2},
                                           LoopCase{"Yoyo3", LoopType::Yoyo, 3, 8, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class TweenEndless : public test::TweenFixture {};

TEST_F(TweenEndless, YoyoKilledWithCompleteStaysWhereItStands) {
    setFrameTime(0.25f);
    int completions = 0;
    auto t = linear(10, 1).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completions; });
    tw.step(4 * 7 + 1);  // a quarter into the eighth loop, which runs backwards
    // The eighth loop runs from 10 towards 0: 10 - 10 x 0.25 = 7.5.
    EXPECT_EQ(value, 7.5f);
    const int setsBefore = sets;
    // An endless tween has no last value to jump to, so completing it runs the callback without
    // calling the setter.
    t.kill(true);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 7.5f);
    tw.step(4);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEndless, RestartRepeatsEveryLoopDuration) {
    std::vector<float> firstLoop;
    floatTween(3, 0.5f).setLoops(-1);
    for (int f = 0; f < 30; ++f) {
        tw.step();
        firstLoop.push_back(value);
    }
    // Frame index 29 sits on the loop boundary, so it has to fall on the same side of it in each
    // loop.
    for (int loop = 1; loop < 4; ++loop)
        for (int f = 0; f < 30; ++f) {
            tw.step();
            ASSERT_NEAR(value, firstLoop[f], 1e-4) << "loop " << loop << " frame " << f;
        }
}

}  // namespace
}  // namespace tumble
