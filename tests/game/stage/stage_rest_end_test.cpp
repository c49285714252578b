// When a drop ends. A character that lies still in the goal while an arm keeps flapping
// against its shoulder (its island never sleeps) is judged soon, not at the time limit; one
// that slides through the goal area and off the far end is judged a miss, as before. One
// whose falling parts stop each other in mid-air falls on into the sea.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/app/stage_session.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"

namespace tumble {
namespace {

const StageCatalog& fixtures() {
    static const StageCatalog catalog = [] {
        RecordingLog log;
        StageCatalog c = loadStageCatalog(TUMBLE_SOURCE_DIR "/tests/game/stage/fixtures",
                                          {"still_in_goal", "roll_through", "held_midair"}, log);
        for (const auto& f : c.failed) ADD_FAILURE() << f.name << ": " << f.error;
        return c;
    }();
    return catalog;
}

struct Drop {
    AttemptResult::Outcome outcome = AttemptResult::Outcome::Undecided;
    double seconds = 0;
    double inGoalSeconds = 0;  // while the attempt ran
    bool everSlept = false;    // the pelvis's island, before the end
};

/// Plays the stage with its stored placement, released `delay` s after the load, one frame
/// per fixed step, watching the pelvis until the judgement or the time limit and 1 s more.
Drop play(const char* name, double delay) {
    Drop d;
    const int index = fixtures().indexOf(name);
    EXPECT_GE(index, 0) << name;
    if (index < 0) return d;
    StageSession::Options o;
    o.stages = fixtures().templates;
    o.startStage = index;
    StageSession s(std::move(o));
    const double dt = s.world().time().fixedDeltaTime();
    s.driver().setFrameTime(dt);
    StageCtrl* stage = s.stage();
    EXPECT_TRUE(stage);
    if (!stage) return d;
    EXPECT_EQ(applyStageSolution(fixtures().defs[index], stage->gameObject()), "");
    s.simulate(delay);
    s.manager().startStage();
    Rigidbody* pelvis = stage->player->mainPelvis.get();
    while (d.outcome == AttemptResult::Outcome::Undecided && d.seconds < stage->forceQuitTime + 1) {
        s.step();
        d.seconds += dt;
        d.outcome = s.outcome();
        if (d.outcome != AttemptResult::Outcome::Undecided) break;
        if (stage->checkGoal()) d.inGoalSeconds += dt;
        if (pelvis->isSleeping()) d.everSlept = true;
    }
    return d;
}

TEST(StageRestEnd, ACharacterLyingStillInTheGoalWithAFlappingArmClearsSoon) {
    const Drop d = play("still_in_goal", 1.0);
    ASSERT_FALSE(d.everSlept) << "the fixture no longer shows an island that never sleeps";
    EXPECT_EQ(d.outcome, AttemptResult::Outcome::Cleared);
    EXPECT_LT(d.seconds, 8.0) << "it waited for the time limit";
}

TEST(StageRestEnd, ACharacterSlidingThroughTheGoalAreaAndOffIsAMiss) {
    const Drop d = play("roll_through", 0.0);
    ASSERT_GT(d.inGoalSeconds, 0.0) << "the fixture no longer passes through the goal area";
    EXPECT_EQ(d.outcome, AttemptResult::Outcome::Failed);
}

TEST(StageRestEnd, FallingPartsThatHoldEachOtherStillInMidAirFallOnIntoTheSea) {
    // Released at 1.8 s this placement let the pelvis, head and three limbs each stop the
    // other's swept motion above the sea, for good: the miss came only at the time limit.
    const Drop d = play("held_midair", 1.8);
    EXPECT_EQ(d.outcome, AttemptResult::Outcome::Failed);
    EXPECT_LT(d.seconds, 4.0) << "the character hung in the air until the time limit";
}

}  // namespace
}  // namespace tumble
