/*
 * Checks the easing functions at their fixed points: exactly 0 at the start, exactly 1 at the end,
 * and a known value halfway for each curve in the table. A separate test checks the shape of the
 * sine curve away from the middle.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tumble {
namespace {

struct EasePoint {
    Ease ease;
    const char* name;
    double atHalf;
};

class EaseTable : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    const EasePoint& p = GetParam();
    // Exact comparison, because a tween that must land on its end value cannot afford a rounding
    // error here.
    EXPECT_EQ(evaluate(p.ease, 0.0), 0.0) << p.name;
    EXPECT_EQ(evaluate(p.ease, 1.0), 1.0) << p.name;
    EXPECT_NEAR(evaluate(p.ease, 0.5), p.atHalf, 1e-12) << p.name;
}

// Halfway values follow from the powers: 0.5 squared is 0.25 and cubed is 0.125, and the Out
// variants give one minus that. The last argument names the tests, and those names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseTable,
    ::testing::Values(EasePoint{Ease::Linear, "Linear", 0.5}, EasePoint{Ease::InQuad, "InQuad", 0.25},
                      EasePoint{Ease::OutQuad, "OutQuad", 0.75}, EasePoint{Ease::InCubic, "InCubic", 0.125},
                      EasePoint{Ease::OutCubic, "OutCubic", 0.875}, EasePoint{Ease::InOutSine, "InOutSine", 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, InOutSineIsSymmetricAndSlowAtBothEnds) {
    // 0.5 alone would not tell it from Linear.
    EXPECT_NEAR(evaluate(Ease::InOutSine, 0.25) + evaluate(Ease::InOutSine, 0.75), 1.0, 1e-12);
    // About 0.146, where a straight line would give 0.25. The sum above cannot tell the two apart,
    // since a line is symmetric as well.
    EXPECT_NEAR(evaluate(Ease::InOutSine, 0.25), (1 - std::sqrt(0.5)) / 2, 1e-12);
}

}  // namespace
}  // namespace tumble
