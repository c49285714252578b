// Trials of one placement at several release moments are played from one world run forward
// from moment to moment, a process forked at each: on shipped stages (self-moving parts, a
// spinner, a cannon) every such trial ends exactly as a fresh session played up to its
// moment does.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stagefile/stage_solution.h"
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

TEST(StageTrials, AnAttemptEndsToTheBitAsInTheGameWithItsPortraitRigsAtWork) {
    // The trials' sessions put the skin screen's portrait rigs away at the load; the game's
    // pose and merge them one a frame during the first frames, which are an early release's.
    struct Row {
        const char* stage;
        bool solved;
        double delay;
    } rows[] = {
        {"s_easy_stage4", true, 0.0}, {"s_easy_stage4", false, 0.3}, {"easy_stage10", true, 0.1},
        {"stage147", true, 0.0},      {"stage147", false, 0.0},
    };
    for (const Row& r : rows) {
        const int index = shippedCatalog().indexOf(r.stage);
        ASSERT_GE(index, 0) << r.stage;
        StageTrial trial{index, std::nullopt, r.delay};
        if (r.solved) trial.placement = shippedCatalog().defs[index].solution;
        SCOPED_TRACE(std::string(r.stage) + (r.solved ? " solved" : " untouched") + " at " + std::to_string(r.delay));

        AttemptResult inGame;
        vec3 pelvis{0};
        {  // gone before the trial's session: one stage manager at a time
            StageSession::Options o;
            o.stages = shippedCatalog().templates;
            o.startStage = index;
            StageSession game(std::move(o));
            game.driver().setFrameTime(game.world().time().fixedDeltaTime());  // as the trials step
            ASSERT_NE(game.stage(), nullptr);
            StageDef placed = shippedCatalog().defs[index];
            placed.solution = trial.placement.value_or(std::vector<SolutionStep>{});
            ASSERT_EQ(applyStageSolution(placed, game.stage()->gameObject()), "");
            game.simulate(r.delay);
            inGame = game.playAttempt(shippedCatalog().defs[index].forceQuitTime + 10.0);
            pelvis = game.stage()->player->mainPelvis->transform().position();
        }
        const StageTrialResult trialled = playTrial(shippedCatalog(), trial);
        EXPECT_EQ(trialled.problem, "");
        EXPECT_EQ(trialled.attempt.outcome, inGame.outcome);
        EXPECT_EQ(trialled.attempt.seconds, inGame.seconds);
        EXPECT_EQ(trialled.attempt.physicsSteps, inGame.physicsSteps);
        EXPECT_EQ(trialled.pelvis, pelvis);
        EXPECT_GT(inGame.physicsSteps, 50);
    }
}

}  // namespace
}  // namespace tumble
