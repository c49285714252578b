// The impact limiter: which hits of a tumbling body sound, and how loud.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/impact_limiter.h"

namespace tumble {
namespace {

// The gain rises in a straight line from minGain at minSpeed to 1 at fullSpeed, so the speed
// halfway between them must give (minGain + 1) / 2. Below the range the gain is 0 rather than
// minGain, above it stays 1, and a NaN speed counts as silence.
TEST(ImpactLimiter, LoudnessFollowsTheSpeedBetweenTheThresholds) {
    const ImpactLimiter::Settings s;
    struct Case {
        float speed;
        float gain;
    };
    for (Case c : {Case{0.5f, 0}, Case{s.minSpeed - 0.01f, 0}, Case{s.minSpeed, s.minGain},
                   Case{(s.minSpeed + s.fullSpeed) / 2, (s.minGain + 1) / 2}, Case{s.fullSpeed, 1}, Case{40, 1},
                   Case{NAN, 0}}) {
        // A fresh limiter for each speed, or the gap left by one hit would silence the next at the
        // same time 0.
        ImpactLimiter l;
        EXPECT_NEAR(l.hit(1, c.speed, 0), c.gain, 1e-5f) << c.speed;
    }
}

TEST(ImpactLimiter, AHitSoundsOnlyWhenItsBodyAndTheStageHaveBeenQuiet) {
    struct Hit {
        std::uintptr_t body;
        float speed;
        double time;
        bool sounds;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
    };
    const float hard = 8, soft = 2;
    // A refused hit must not restart a gap: the rattling body is refused at 0.2 yet sounds at
    // 0.26, because the gap runs from its last audible hit at 0.
    const Case cases[] = {
        {"a body rattling on the floor sounds once per gap",
         {{1, hard, 0, true}, {1, hard, 0.1, false}, {1, hard, 0.2, false}, {1, hard, 0.26, true}}},
        {"two limbs landing together: one sound",
         {{1, hard, 0, true}, {2, hard, 0, false}, {3, hard, 0.03, false}, {2, hard, 0.08, true}}},
        {"a much harder hit cuts through the stage's gap", {{1, soft, 0, true}, {2, hard, 0.01, true}}},
        {"a silent hit does not start the body's gap", {{1, 0.2f, 0, false}, {1, hard, 0.05, true}}},
    };
    for (const Case& c : cases) {
        // The hits of one case share a limiter, since each expectation depends on the hits before
        // it.
        ImpactLimiter l;
        for (const Hit& h : c.hits)
            EXPECT_EQ(l.hit(h.body, h.speed, h.time) > 0, h.sounds) << c.what << " at " << h.time;
    }
}

TEST(ImpactLimiter, ATumblingRagdollMakesAtMostTheCapPerSecond) {
    // Eleven limbs hitting hard every fixed step for two seconds.
    ImpactLimiter l;
    std::vector<double> sounded;
    for (int step = 0; step < 100; ++step) {
        for (std::uintptr_t limb = 1; limb <= 11; ++limb) {
            if (l.hit(limb, 6, step * 0.02) > 0) sounded.push_back(step * 0.02);
        }
    }
    ASSERT_FALSE(sounded.empty());
    for (size_t i = 0; i < sounded.size(); ++i) {
        int inWindow = 0;
        // Counts the sounds in the half-open second starting at this one, so a sound exactly 1 s
        // later belongs to the next window.
        for (double t : sounded) inWindow += t >= sounded[i] && t < sounded[i] + 1.0;
        EXPECT_LE(inWindow, l.settings().maxPerSecond) << "from " << sounded[i];
        if (i > 0) {
            // The 1e-9 absorbs the rounding in step * 0.02.
            EXPECT_GE(sounded[i] - sounded[i - 1], l.settings().globalGap - 1e-9);
        }
    }
    EXPECT_GE(sounded.size(), 10u) << "it still thuds all the way down";

    l.reset();
    // Time 2.0 is just 0.02 s after the last step at 1.98, so old gaps or counts could still
    // refuse this hit.
    EXPECT_GT(l.hit(1, 6, 2.0), 0) << "a reset forgets the last second";
}

}  // namespace
}  // namespace tumble
