// Trials of one placement at several release moments are played from one world run forward
// from moment to moment, a process forked at each: on shipped stages (self-moving parts, a
// spinner, a cannon) every such trial ends exactly as a fresh session played up to its
// moment does.
#include <gtest/gtest.h>

#include "game/stageproof/stage_trials.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::shippedCatalog;

TEST(StageTrials, TrialsRunOnFromMomentToMomentEndAsFreshOnesDoToTheBit) {
    // Moments out of order and one repeated, untouched and solved interleaved as stagecheck
    // lists them, two stages in one pool.
    struct Row {
        const char* stage;
        double delay;
    } rows[] = {
        {"s_easy_stage4", 3.5}, {"s_easy_stage4", 0.1}, {"easy_stage10", 2.3}, {"easy_stage10", 0.0},
        {"easy_stage10", 2.3},  {"stage147", 1.7},      {"stage147", 0.4},
    };
    std::vector<StageTrial> trials;
    for (const Row& r : rows) {
        const int index = shippedCatalog().indexOf(r.stage);
        ASSERT_GE(index, 0) << r.stage;
        trials.push_back({index, std::nullopt, r.delay});
        trials.push_back({index, shippedCatalog().defs[index].solution, r.delay});
    }
    std::vector<StageTrialResult> pooled = playTrials(shippedCatalog(), trials, 4);
    ASSERT_EQ(pooled.size(), trials.size());
    for (size_t i = 0; i < trials.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i / 2].stage) + (trials[i].placement ? " solved" : " untouched") + " at " +
                     std::to_string(trials[i].delay) + " s");
        const StageTrialResult fresh = playTrial(shippedCatalog(), trials[i]);
        EXPECT_EQ(fresh.problem, "");
        EXPECT_EQ(pooled[i].problem, fresh.problem);
        EXPECT_EQ(pooled[i].attempt.outcome, fresh.attempt.outcome);
        EXPECT_EQ(pooled[i].attempt.seconds, fresh.attempt.seconds);
        EXPECT_EQ(pooled[i].attempt.physicsSteps, fresh.attempt.physicsSteps);
        EXPECT_EQ(pooled[i].pelvis, fresh.pelvis);
        EXPECT_EQ(fresh.cleared(), trials[i].placement.has_value()) << "the stage's own verdicts";
    }
}

}  // namespace
}  // namespace tumble
