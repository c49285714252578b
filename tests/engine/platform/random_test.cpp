/*
 * Tests the Random generator: its exact raw sequence, its repeatability for equal seeds, and the
 * bounds and spread of the ints, floats and disc points drawn from it. The seeds are fixed, so a
 * failure repeats from run to run. Spread is judged by counting over thousands of draws and
 * comparing with a tolerance.
 */
#include "engine/platform/random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace tumble {
namespace {

// Saved games and replays depend on these numbers never changing.
TEST(PlatformRandom, MatchesThePcg32ReferenceSequence) {
    Random random(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(random.next(), e);
}

TEST(PlatformRandom, SameSeedSameSequenceAcrossEveryKindOfDraw) {
    Random a(2024), b(2024), other(2025);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // The kinds of draw are interleaved on purpose: if one of them used up a different amount
        // of the sequence in a than in b, the draws after it would no longer match.
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
        EXPECT_EQ(a.value(), b.value());
        EXPECT_EQ(a.range(-5.0f, 5.0f), b.range(-5.0f, 5.0f));
        glm::vec2 pa = a.insideUnitCircle(), pb = b.insideUnitCircle();
        EXPECT_EQ(pa, pb);
        uint32_t raw = a.next();
        EXPECT_EQ(raw, b.next());
        differs = differs || raw != other.next();
    }
    EXPECT_TRUE(differs) << "another seed must give another sequence";
}

TEST(PlatformRandom, IntRangeStaysInHalfOpenBounds) {
    struct Case {
        int min, max;
    };
    // Empty and reversed ranges give min, so {7, 3} must yield 7. The widest case spans 4294967295
    // values, more than an int can hold.
    const Case cases[] = {{0, 1}, {5, 5}, {7, 3}, {-3, 3}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int r = random.range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(r, c.min);
            } else {
                ASSERT_GE(r, c.min);
                ASSERT_LT(r, c.max);
            }
            seen.insert(r);
        }
        // Small ranges are covered fully.
        int64_t width = c.max <= c.min ? 1 : int64_t(c.max) - c.min;
        // The largest range checked for full cover is {-3, 3} with 6 values, which 2000 draws
        // practically cannot miss.
        if (width <= 6) {
            EXPECT_EQ(seen.size(), size_t(width));
        }
    }
}

TEST(PlatformRandom, FloatsStayInClosedBounds) {
    Random random(11);
    // The start values are the wrong way round so that the first draw replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = random.range(-0.1f, 0.3f);
        ASSERT_GE(r, -0.1f);
        ASSERT_LE(r, 0.3f);
        float reversed = random.range(2.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 2.0f);
        ASSERT_EQ(random.range(1.5f, 1.5f), 1.5f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(PlatformRandom, DiscPointsAreInsideAndEvenlySpread) {
    Random random(3);
    constexpr int kPoints = 20000;
    int quadrants[4] = {};
    int innerHalf = 0;
    for (int i = 0; i < kPoints; ++i) {
        glm::vec2 p = random.insideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f);
        // Negative x adds 1 and negative y adds 2, so (-0.2, -0.3) is counted in quadrant 3.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
        if (glm::length(p) < 0.5f) ++innerHalf;
    }
    // Each quadrant should hold 5000 of the 20000 points, give or take 500.
    for (int q : quadrants) EXPECT_NEAR(q, kPoints / 4, kPoints / 40);
    // Even density puts a quarter of the points within half the radius (0.5 if the
    // radius itself were drawn evenly).
    EXPECT_NEAR(double(innerHalf) / kPoints, 0.25, 0.02);
}

}  // namespace
}  // namespace tumble
