// The solver and the forked trials on small stages whose clearing region is known: a long
// ramp the character can land on over a wide stretch of its rail, a short one under a far
// goal (a narrow stretch), a lift that can never bring the character up to its goal, and a
// ledge that does not matter (everything clears).
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stageproof/stage_solver.h"
#include "game/stageproof/stage_trials.h"

namespace tumble {
namespace {

const StageCatalog& fixtures() {
    static const StageCatalog c = [] {
        RecordingLog log;
        return loadStageCatalog(TUMBLE_SOURCE_DIR "/tests/game/stageproof/fixtures", {"wide", "narrow", "none", "everywhere"}, log);
    }();
    return c;
}

SolveOptions quick(int workers = 4) {
    SolveOptions o;
    o.workers = workers;
    o.gridPoints = 17;
    o.candidates = 3;
    return o;
}

float rampX(const SolveReport& r) { return r.solution.at(0).position->x; }

TEST(StageSolver, FindsTheWideRegionWiderThanTheNarrowOneAndNoneWhereNothingClears) {
    ASSERT_EQ(fixtures().loaded.size(), 4u);
    SolveReport wide = solveStage(fixtures(), 0, quick());
    SolveReport narrow = solveStage(fixtures(), 1, quick());
    SolveReport none = solveStage(fixtures(), 2, quick());
    for (const SolveReport* r : {&wide, &narrow, &none}) {
        EXPECT_EQ(r->problem, "");
        EXPECT_EQ(r->moments, 41);
        EXPECT_TRUE(r->untouchedClears.empty());
        ASSERT_EQ(r->axes.size(), 1u);
    }
    ASSERT_TRUE(wide.found);
    ASSERT_TRUE(narrow.found);
    EXPECT_GT(wide.share, 0.25);
    EXPECT_GT(narrow.share, 0.05);
    EXPECT_LT(narrow.share, wide.share * 0.7);
    // The ramp must reach under the start (x -1.5) from the left half of its rail.
    EXPECT_LT(rampX(wide), -0.5);
    EXPECT_GT(rampX(wide), -2.2);
    EXPECT_LT(rampX(narrow), 0);
    EXPECT_GT(narrow.margin, 0);
    EXPECT_LT(narrow.margin, wide.margin);

    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.share, 0);
    EXPECT_TRUE(none.candidate.empty());
}

TEST(StageSolver, WhereEveryPlacementClearsItTakesTheMiddleAndSaysTheStageClearsUntouched) {
    // A ledge out of the way: the character drops straight onto the goal, moved or not.
    SolveReport r = solveStage(fixtures(), 3, quick());
    EXPECT_EQ(r.share, 1.0);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.solution.at(0).position->y, 0.5f, 0.01f);
    EXPECT_EQ(r.untouchedClears.size(), 41u);
}

TEST(StageSolver, GivesTheSameAnswerForAnyNumberOfProcesses) {
    SolveReport one = solveStage(fixtures(), 0, quick(1));
    SolveReport many = solveStage(fixtures(), 0, quick(6));
    EXPECT_EQ(one.tried, many.tried);
    EXPECT_EQ(one.refined, many.refined);
    EXPECT_EQ(one.share, many.share);
    EXPECT_EQ(one.found, many.found);
    EXPECT_EQ(solutionJson(one.solution), solutionJson(many.solution));
    EXPECT_EQ(one.margin, many.margin);
}

TEST(StageTrials, AForkedTrialPlaysExactlyAsAFreshSessionDoesWhateverWasLoadedBefore) {
    // Trials of two stages in one pool: the second stage's session is loaded after the first's.
    std::vector<StageTrial> trials = {
        {0, std::nullopt, 0.0},
        {0, fixtures().defs[0].solution, 0.7},
        {1, std::vector<SolutionStep>{{"ramp", 0, vec2(-0.69f, 1.2f), std::nullopt}}, 1.3},
        {2, std::nullopt, 0.2},
    };
    std::vector<StageTrialResult> forked = playTrials(fixtures(), trials, 3);
    ASSERT_EQ(forked.size(), trials.size());
    for (size_t i = 0; i < trials.size(); ++i) {
        StageTrialResult fresh = playTrial(fixtures(), trials[i]);
        EXPECT_EQ(forked[i].problem, fresh.problem) << i;
        EXPECT_EQ(forked[i].attempt.outcome, fresh.attempt.outcome) << i;
        EXPECT_EQ(forked[i].attempt.seconds, fresh.attempt.seconds) << i;
        EXPECT_EQ(forked[i].attempt.physicsSteps, fresh.attempt.physicsSteps) << i;
        EXPECT_EQ(forked[i].pelvis, fresh.pelvis) << i;
        EXPECT_GT(fresh.attempt.physicsSteps, 0) << i;
    }
    EXPECT_TRUE(forked[2].cleared());
    EXPECT_FALSE(forked[3].cleared());
}

TEST(StageTrials, APlacementForAnotherStageIsAProblemNotAMiss) {
    std::vector<StageTrial> trials = {{2, std::vector<SolutionStep>{{"ramp", 0, vec2(0.f), std::nullopt}}, 0.0}};
    std::vector<StageTrialResult> r = playTrials(fixtures(), trials, 1);
    EXPECT_NE(r[0].problem.find("no base named 'ramp'"), std::string::npos) << r[0].problem;
}

}  // namespace
}  // namespace tumble
