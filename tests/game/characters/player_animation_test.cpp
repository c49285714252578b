/*
 * Fires the character's animation triggers in a headless physics world and reads back the name of
 * the animator's current state. Time has to be stepped between a trigger and its check. The last
 * test compares chest rotations instead, to tell the rest pose from the idle sway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

TEST(PlayerAnimation, EachNamedTriggerPlaysItsStateFromAnyOther) {
    struct Case {
        const char* name;
        std::function<void(PlayerObjCtrl&)> fire;
        const char* state;
    };
    const Case cases[] = {
        {"cry", &PlayerObjCtrl::animCry, "cry"},
        {"run", &PlayerObjCtrl::animRun, "run"},
        {"happy", &PlayerObjCtrl::animHappy, "happy"},
        {"stand up", &PlayerObjCtrl::animStandUp, "standup_facedown"},
        {"new skin", &PlayerObjCtrl::animNewSkin, "happy"},
    };
    // Covers all 25 ordered pairs, a trigger following itself included, each with a fresh
    // character so that no state leaks between pairs.
    for (const Case& from : cases)
        for (const Case& to : cases) {
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            CharacterWorld tw;
            PlayerObjCtrl& p = tw.spawn();
            tw.step();
            from.fire(p);
            tw.step(3);
            ASSERT_EQ(p.animator->currentStateName(), from.state);
            to.fire(p);
            tw.step(3);
            EXPECT_EQ(p.animator->currentStateName(), to.state);
            p.animIdle();
            tw.step(3);
            EXPECT_EQ(p.animator->currentStateName(), "idle");
        }
}

TEST(PlayerAnimation, StandingUpEndsInIdleByItselfAndARepeatedTriggerIsDropped) {
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    tw.step();
    p.animStandUp();
    tw.simulate(1);
    EXPECT_EQ(p.animator->currentStateName(), "standup_facedown");
    tw.simulate(1);
    EXPECT_EQ(p.animator->currentStateName(), "idle");

    // Already idle: the request is met and dropped, not kept to cut the next run short.
    p.animIdle();
    tw.step();
    p.animRun();
    tw.simulate(1);
    // A leftover idle request would have ended the run within this second.
    EXPECT_EQ(p.animator->currentStateName(), "run");
}

TEST(PlayerAnimation, IdleStartsInTheRestPoseAndSways) {
    // The joints take their rest angles from the pose of the first physics step, which may
    // come after the animator's first pose.
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    Transform& chest = p.allRigidbody[1]->transform();
    // Read before the first step, while the chest still has the pose it was spawned in.
    const quat rest = chest.rotation();
    tw.step();
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. The limit 1 - 1e-6 allows about
    // 0.16 degrees; the sway below must exceed about 0.5.
    EXPECT_GT(std::abs(glm::dot(chest.rotation(), rest)), 1 - 1e-6f) << "the first frame shows the rest pose";
    tw.simulate(0.5);
    EXPECT_LT(std::abs(glm::dot(chest.rotation(), rest)), 1 - 1e-5f) << "the chest sways";
}

}  // namespace
}  // namespace tumble
