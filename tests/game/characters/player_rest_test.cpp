#include <gtest/gtest.h>

#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

/// A limp character on a floor whose pelvis sleeps and wakes when the test says: put to
/// sleep it stays asleep; woken for less than the engine's rest time it cannot fall asleep
/// by itself.
struct RestingCharacter : CharacterWorld {
    PlayerObjCtrl& player = spawn();

    explicit RestingCharacter(float threshold) {
        floor();
        step();
        player.setSleepTime(threshold);
        player.setRagdoll(true);
        steps(1);  // one step joins the bodies into one island, which then sleeps as one
    }
    void sleepFor(int steps) {
        player.mainPelvis->sleep();
        this->steps(steps);
    }
    void wakeFor(int steps) {
        player.mainPelvis->wakeUp();
        for (int i = 0; i < steps; ++i) {
            this->steps(1);
            ASSERT_FALSE(player.mainPelvis->isSleeping()) << "the pelvis fell asleep by itself";
        }
    }
};

TEST(PlayerRest, NothingIsReportedBeforeTheCharacterGoesLimp) {
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    p.setSleepTime(0);
    p.animator->setEnabled(false);  // held still, as between two poses
    tw.simulate(2);
    ASSERT_TRUE(p.mainPelvis->isSleeping()) << "a still kinematic pelvis reads as asleep";
    EXPECT_EQ(tw.stage.goalChecks + tw.stage.ends, 0);
    EXPECT_EQ(tw.log.count("pelvis sleep !!"), 0);
}

TEST(PlayerRest, SleepAddsUpOverSleepingStepsAcrossWakes) {
    RestingCharacter tw(0.5f);  // 25 steps of 0.02 s
    tw.sleepFor(15);
    ASSERT_NO_FATAL_FAILURE(tw.wakeFor(8));
    EXPECT_EQ(tw.stage.ends, 0);
    EXPECT_TRUE(tw.player.IsAwake());

    // The count goes on from 15: the end comes on the first sleeping step after 25, not 25
    // steps after the wake-up.
    tw.sleepFor(9);
    EXPECT_EQ(tw.stage.ends, 0);
    tw.steps(2);
    EXPECT_EQ(tw.stage.ends, 1);
    EXPECT_FALSE(tw.player.IsAwake());
    EXPECT_EQ(tw.stage.goalChecks, 26);
    EXPECT_EQ(tw.log.count("pelvis sleep !!"), 26);

    // Reported once: later rests, woken or not, stay silent.
    ASSERT_NO_FATAL_FAILURE(tw.wakeFor(5));
    tw.sleepFor(50);
    EXPECT_EQ(tw.stage.ends, 1);
    EXPECT_EQ(tw.stage.goalChecks, 26);
}

TEST(PlayerRest, RestInTheGoalOrWithNoThresholdEndsOnTheFirstSleepingStep) {
    struct Case {
        bool inGoal;
        float threshold;
    };
    for (Case c : {Case{true, 5}, Case{true, 0}, Case{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "in goal " << c.inGoal << ", threshold " << c.threshold);
        RestingCharacter tw(c.threshold);
        tw.stage.goal = c.inGoal;
        tw.steps(10);
        ASSERT_EQ(tw.stage.goalChecks, 0) << "awake, it does not ask";
        tw.sleepFor(1);
        EXPECT_EQ(tw.stage.goalChecks, 1);
        EXPECT_EQ(tw.stage.ends, 1);
        tw.sleepFor(30);
        EXPECT_EQ(tw.stage.goalChecks, 1);
        EXPECT_EQ(tw.stage.ends, 1);
    }
}

TEST(PlayerRest, APelvisKeptStillInTheGoalEndsTheStageWhileItsIslandStaysAwake) {
    // Waking the island every step stands in for a limb flapping against its joint: the
    // island never sleeps. Nudged once and then left, the pelvis ends the stage in the goal
    // once it has kept still for kStillPelvisSeconds. Away from the goal it does not, even
    // with no rest threshold (a moving platform touching it may carry it on); pushed along
    // at 0.2 m/s (a slide through the goal area) it never does.
    const int stillSteps = static_cast<int>(PlayerObjCtrl::kStillPelvisSeconds / 0.02f + 0.5f);
    struct Case {
        const char* name;
        bool moving, inGoal, ends;
    };
    for (Case c : {Case{"still in the goal", false, true, true}, Case{"still away", false, false, false},
                   Case{"moving in the goal", true, true, false}}) {
        SCOPED_TRACE(c.name);
        RestingCharacter tw(1000);
        tw.simulate(4);  // the limp figure settles on the floor
        ASSERT_TRUE(tw.player.mainPelvis->isSleeping()) << "the figure did not settle";
        ASSERT_EQ(tw.stage.ends, 0);
        tw.stage.goal = c.inGoal;
        tw.player.setSleepTime(0);
        int endedAt = -1;
        for (int i = 1; i <= 4 * stillSteps && endedAt < 0; ++i) {
            if (c.moving || i == 1) tw.player.mainPelvis->setVelocity({0.2f, 0, 0});
            else tw.player.mainPelvis->wakeUp();
            tw.steps(1);
            ASSERT_FALSE(tw.player.mainPelvis->isSleeping());
            if (tw.stage.ends) endedAt = i;
        }
        if (c.ends) {
            EXPECT_GE(endedAt, stillSteps);
            EXPECT_GT(endedAt, 0) << "a pelvis lying still never rested";
        } else {
            EXPECT_EQ(endedAt, -1);
        }
    }
}

TEST(PlayerRest, WithoutAStageLinkRestAndTapsReachNobody) {
    test::PhysicsTestWorld tw;  // a skin preview: no stage
    tw.floor();
    PlayerObjCtrl& p = *tw.world.instantiate(test::characterTemplate()).getComponent<PlayerObjCtrl>();
    p.setSleepTime(0.1f);
    p.setRagdoll(true);
    p.mainPelvis->sleep();
    tw.steps(20);
    EXPECT_TRUE(p.IsAwake()) << "no rest is counted for a stage that is not there";
    EXPECT_EQ(tw.log.count("pelvis sleep !!"), 0);
    p.onPointerClick({});
    EXPECT_EQ(tw.log.count("Player Clicked"), 1);
}

}  // namespace
}  // namespace tumble
