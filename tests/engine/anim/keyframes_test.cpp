// Sampling keyframe tracks: holds at the ends, slerp and lerp between keys.
#include "engine/anim/keyframes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/anim_rig.h"

namespace tumble {
namespace {

using test::rotX;
using test::rotY;
using test::sameRotation;

struct RotationCase {
    double time;
    float expectedDegrees;  // about x
};

class AnimKeyframesRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(AnimKeyframesRotation, SamplesTheKeyedRotationAtKnownTimes) {
    // Uneven spacing: the fraction must be taken within each pair of keys.
    const std::vector<RotationKey> keys{{0, rotX(0)}, {1, rotX(90)}, {3, rotX(150)}};
    const auto& c = GetParam();
    EXPECT_TRUE(sameRotation(sampleRotation(keys, c.time), rotX(c.expectedDegrees))) << "at " << c.time << " s";
}

INSTANTIATE_TEST_SUITE_P(Anim, AnimKeyframesRotation,
                         ::testing::Values(RotationCase{-1, 0}, RotationCase{0, 0}, RotationCase{0.5, 45},
                                           RotationCase{1, 90}, RotationCase{2, 120}, RotationCase{2.5, 135},
                                           RotationCase{3, 150}, RotationCase{10, 150}));

TEST(AnimKeyframes, RotationsTakeTheShortWayRound) {
    // 170 and -170 degrees of yaw are 20 degrees apart through 180, not 340 through 0.
    const std::vector<RotationKey> keys{{0, rotY(170)}, {1, rotY(-170)}};
    EXPECT_TRUE(sameRotation(sampleRotation(keys, 0.5), rotY(180)));
    // A key stored as the negated quaternion is the same rotation and must blend the same.
    const std::vector<RotationKey> negated{{0, rotX(0)}, {1, -rotX(90)}};
    EXPECT_TRUE(sameRotation(sampleRotation(negated, 0.5), rotX(45)));
}

TEST(AnimKeyframes, PositionsInterpolateLinearlyAndHoldAtTheEnds) {
    const std::vector<PositionKey> keys{{0.5f, vec3(0, 1, 0)}, {2.5f, vec3(2, 0, -4)}};
    EXPECT_EQ(samplePosition(keys, 0), vec3(0, 1, 0));
    EXPECT_EQ(samplePosition(keys, 1.0), vec3(0.5f, 0.75f, -1));
    EXPECT_EQ(samplePosition(keys, 9), vec3(2, 0, -4));
    const std::vector<PositionKey> single{{0.3f, vec3(1, 2, 3)}};
    EXPECT_EQ(samplePosition(single, 0.1), vec3(1, 2, 3));
    EXPECT_EQ(samplePosition(single, 0.7), vec3(1, 2, 3));
}

}  // namespace
}  // namespace tumble
