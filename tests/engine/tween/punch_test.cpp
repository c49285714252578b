// Punches: a kick towards start + punch that swings about the start and settles on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/shortcuts.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

// The arguments are progress from 0 to 1, the number of swings, and the elasticity. With vibrato 4
// the first peak of 1 comes at 0.125, and four swings in alternating directions give three sign
// changes.
TEST(PunchCurve, StartsTowardsTheKickSwingsVibratoTimesAndEndsOnZero) {
    for (int vibrato : {1, 4, 10, 25}) {
        SCOPED_TRACE("vibrato " + std::to_string(vibrato));
        EXPECT_EQ(punchCurve(0, vibrato, 1), 0.0);
        EXPECT_EQ(punchCurve(1, vibrato, 1), 0.0);
        EXPECT_NEAR(punchCurve(0.5 / vibrato, vibrato, 1), 1.0, 1e-12) << "the first swing reaches the punch";
        int signChanges = 0;
        // Starts just after zero, since the curve is exactly 0 there and has no direction yet.
        double prev = punchCurve(1e-6, vibrato, 1);
        for (int i = 1; i < 10000; ++i) {
            double v = punchCurve(i / 10000.0, vibrato, 1);
            ASSERT_LE(std::abs(v), 1.0);
            // Samples that land on a crossing may carry a rounding error of either sign, so they
            // are skipped and `prev` keeps the last clear sign.
            if ((v < 0) != (prev < 0) && std::abs(v) > 1e-12) ++signChanges;
            if (std::abs(v) > 1e-12) prev = v;
            ASSERT_GE(punchCurve(i / 10000.0, vibrato, 0), 0.0) << "elasticity 0 never goes past the start";
        }
        EXPECT_EQ(signChanges, vibrato - 1);
    }
}

struct PunchCase {
    const char* name;
    vec3 amount;
    float duration;
    int vibrato;
    // Selects both the property that is set and read and the shortcut that is started.
    bool scale;
};

class PunchShortcut : public test::TweenFixture, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchShortcut, KicksTowardsThePunchSwingsBackAndEndsBitForBitOnItsStart) {
    const PunchCase& c = GetParam();
    Transform& t = obj.transform();
    // None of these decimals has an exact float form, so an end computed by adding and subtracting
    // the punch could miss the start by a bit.
    const vec3 start(0.3f, -1.7f, 2.1f);
    if (c.scale)
        t.setLocalScale(start);
    else
        t.setLocalPosition(start);
    auto read = [&] { return c.scale ? t.localScale() : t.localPosition(); };
    Tween p = c.scale ? tween::punchScale(obj, c.amount, c.duration, c.vibrato, 1)
                      : tween::punchLocalPosition(obj, c.amount, c.duration, c.vibrato, 1);
    // Projecting the offset on the punch gives its share of the kick times this number. For {8, 3,
    // 0} it is 73, so the first frame must reach more than 36.5, half the kick.
    const float reach = glm::dot(c.amount, c.amount);
    tw.step();
    EXPECT_GT(glm::dot(read() - start, c.amount), 0.5f * reach) << "the first frame heads for the kick";
    bool wentPast = false;
    // Ends when the punch finishes, so the last value read after the loop is the one it settled
    // on.
    while (p.isActive()) {
        tw.step();
        const float along = glm::dot(read() - start, c.amount);
        EXPECT_LE(along, reach);
        wentPast = wentPast || along < 0;
    }
    EXPECT_TRUE(wentPast) << "elasticity 1 swings past the start";
    EXPECT_EQ(read(), start);
}

INSTANTIATE_TEST_SUITE_P(Punch, PunchShortcut,
                         ::testing::Values(PunchCase{"LocalPosition", {8, 3, 0}, 0.8f, 25, false},
                                           PunchCase{"Scale", {0.2f, 0.2f, 0.2f}, 0.4f, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Punch : public test::TweenFixture {};

TEST_F(Punch, ElasticityZeroNeverPassesTheStartAndCompleteLandsOnTheStart) {
    value = 3;
    Tween p = tweens().punch<float>(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5f, 6, 0);
    // 20 of the punch's 30 frames, so it is still running when it is completed below.
    for (int f = 0; f < 20; ++f) {
        tw.step();
        ASSERT_GE(value, 3.0f);
        // The start of 3 plus the punch of 2.
        ASSERT_LE(value, 5.0f);
    }
    p.complete();
    // A punch ends where it began, so completing it must give 3 and not the 5 of a tween towards
    // an end value.
    EXPECT_EQ(value, 3.0f);
}

}  // namespace
}  // namespace tumble
