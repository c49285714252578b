// Which state an animator plays: triggers, bools, exit times and jumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/animator_fixture.h"

namespace tumble {
namespace {

using test::kCryDeg;
using test::kHappyDeg;
using test::kIdleDeg;
using test::kRunDeg;
using test::rotX;
using test::sameRotation;

class AnimTriggers : public test::AnimatorFixture {};

TEST_F(AnimTriggers, TriggerMovesToItsStateAndIsConsumed) {
    Animator& a = animate(test::characterSettings());
    tw.step();
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_TRUE(sameRotation(chest(), rotX(kIdleDeg)));

    a.setTrigger("happy");
    EXPECT_TRUE(a.isTriggerSet("happy"));
    tw.step();
    EXPECT_EQ(a.currentStateName(), "happy");
    EXPECT_TRUE(sameRotation(chest(), rotX(kHappyDeg)));
    EXPECT_FALSE(a.isTriggerSet("happy"));

    // Consumed, so happy is not entered again: its time runs on.
    tw.step(3);
    EXPECT_EQ(a.currentStateName(), "happy");
    EXPECT_FLOAT_EQ(a.normalisedTime(), 0.375f);
}

TEST_F(AnimTriggers, TriggerForThePlayingStateIsClearedWithoutRestartingIt) {
    Animator& a = animate(test::characterSettings());
    a.setTrigger("happy");
    tw.step(3);
    a.setTrigger("happy");
    tw.step();
    EXPECT_FALSE(a.isTriggerSet("happy"));
    EXPECT_FLOAT_EQ(a.normalisedTime(), 0.375f);
    // No leftover "happy" pulls the character back after it moves on.
    a.setTrigger("cry");
    tw.step(3);
    EXPECT_EQ(a.currentStateName(), "cry");
    EXPECT_TRUE(sameRotation(chest(), rotX(kCryDeg)));
}

TEST_F(AnimTriggers, ResetTriggerWithdrawsARequestNotYetTaken) {
    Animator& a = animate(test::characterSettings());
    a.setTrigger("run");
    a.resetTrigger("run");
    tw.step();
    EXPECT_EQ(a.currentStateName(), "idle");
}

/// Two triggers fired in one frame: the first listed transition wins the frame, the other
/// trigger is taken on the next; the order of the calls does not matter.
struct TwoTriggerCase {
    const char* first;
    const char* second;
};

class AnimTwoTriggers : public test::AnimatorFixture, public ::testing::WithParamInterface<TwoTriggerCase> {};

TEST_P(AnimTwoTriggers, FirstListedTransitionTakesTheFrameAndTheOtherTheNext) {
    Animator& a = animate(test::characterSettings());
    a.play("run");
    tw.step();
    a.setTrigger(GetParam().first);
    a.setTrigger(GetParam().second);
    tw.step();
    EXPECT_EQ(a.currentStateName(), "idle");  // any -> idle is listed before any -> happy
    EXPECT_FALSE(a.isTriggerSet("idle"));
    EXPECT_TRUE(a.isTriggerSet("happy"));
    tw.step();
    EXPECT_EQ(a.currentStateName(), "happy");
    EXPECT_FALSE(a.isTriggerSet("happy"));
    EXPECT_TRUE(sameRotation(chest(), rotX(kHappyDeg)));
    tw.step(4);
    EXPECT_EQ(a.currentStateName(), "happy");
}

INSTANTIATE_TEST_SUITE_P(Anim, AnimTwoTriggers,
                         ::testing::Values(TwoTriggerCase{"happy", "idle"}, TwoTriggerCase{"idle", "happy"}));

TEST_F(AnimTriggers, OneShotReturnsToIdleByExitTimeAfterPlayingThrough) {
    Animator& a = animate(test::characterSettings());
    a.setTrigger("standup_facedown");
    tw.step();  // entered at 0
    EXPECT_EQ(a.currentStateName(), "standup_facedown");
    EXPECT_TRUE(sameRotation(chest(), rotX(90)));
    EXPECT_NEAR(rig.pelvis.transform().localPosition().y, 0.2f, 1e-6f);
    tw.step(4);  // 0.5 s in
    EXPECT_TRUE(sameRotation(chest(), rotX(45)));
    EXPECT_NEAR(rig.pelvis.transform().localPosition().y, 0.6f, 1e-6f);
    tw.step(3);
    EXPECT_EQ(a.currentStateName(), "standup_facedown");
    EXPECT_FLOAT_EQ(a.normalisedTime(), 0.875f);
    tw.step();  // the clip's end: exit time 1 is reached
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_TRUE(sameRotation(chest(), rotX(kIdleDeg)));
    // idle has no pelvis track: the pelvis goes back to its rest height.
    EXPECT_NEAR(rig.pelvis.transform().localPosition().y, 1.0f, 1e-6f);
}

TEST_F(AnimTriggers, PlayJumpsAtOnceAndKeepsPendingTriggers) {
    Animator& a = animate(test::characterSettings());
    tw.step(2);
    a.setTrigger("cry");
    EXPECT_TRUE(a.play("run"));
    EXPECT_EQ(a.currentStateName(), "run");
    EXPECT_FLOAT_EQ(a.normalisedTime(), 0);
    EXPECT_FALSE(a.play("fly"));
    EXPECT_EQ(a.currentStateName(), "run");
    EXPECT_EQ(tw.log.count("unknown state 'fly'"), 1);
    tw.step();
    EXPECT_EQ(a.currentStateName(), "cry");
}

/// The enemy's controller: bools walk and run, trigger attack, a one-shot bite.
AnimatorControllerSettings enemySettings() {
    AnimatorControllerSettings s;
    s.parameters = {{"walk", ParameterType::Bool}, {"run", ParameterType::Bool}, {"attack", ParameterType::Trigger}};
    s.clips = {test::holdClip("idle", {{"chest", rotX(0)}}), test::holdClip("walk", {{"chest", rotX(10)}}),
               test::holdClip("run", {{"chest", rotX(30)}}), test::holdClip("bite", {{"head", rotX(50)}}, false, 0.5f)};
    s.states = {{"idle", "idle"}, {"walk", "walk"}, {"run", "run"}, {"attack", "bite"}};
    s.defaultState = "idle";
    auto cut = [](std::string from, std::string to, std::vector<AnimatorControllerSettings::Condition> when) {
        return AnimatorControllerSettings::Transition{
            .from = std::move(from), .to = std::move(to), .conditions = std::move(when), .fadeSeconds = 0};
    };
    s.transitions = {cut("idle", "walk", {{"walk", true}}),
                     cut("walk", "idle", {{"walk", false}}),
                     cut("walk", "run", {{"run", true}}),
                     cut("run", "walk", {{"run", false}}),
                     cut(std::string(kAnyState), "attack", {{"attack"}}),
                     {.from = "attack", .to = "idle", .exitTime = 1.0f, .fadeSeconds = 0}};
    return s;
}

class AnimBools : public test::AnimatorFixture {};

TEST_F(AnimBools, BoolsDriveTransitionsBothWays) {
    Animator& a = animate(enemySettings());
    struct Step {
        const char* bool_;
        bool value;
        const char* state;
    };
    // Two frames per step: a chain such as idle -> walk -> run takes one frame a link.
    const std::vector<Step> steps{{"walk", true, "walk"},  {"run", true, "run"},  {"run", false, "walk"},
                                  {"walk", false, "idle"}, {"run", true, "idle"},  // run leaves only walk
                                  {"walk", true, "run"}};
    for (auto& s : steps) {
        a.setBool(s.bool_, s.value);
        EXPECT_EQ(a.getBool(s.bool_), s.value);
        tw.step(2);
        EXPECT_EQ(a.currentStateName(), s.state) << "after " << s.bool_ << " = " << s.value;
    }
    EXPECT_TRUE(tw.log.lines().empty());
}

TEST_F(AnimBools, OneTransitionPerFrame) {
    Animator& a = animate(enemySettings());
    a.setBool("walk", true);
    a.setBool("run", true);
    tw.step();
    EXPECT_EQ(a.currentStateName(), "walk");
    tw.step();
    EXPECT_EQ(a.currentStateName(), "run");
    // Attack from any state, then back to idle once the bite has played.
    a.setTrigger("attack");
    tw.step();
    EXPECT_EQ(a.currentStateName(), "attack");
    EXPECT_TRUE(sameRotation(rig.head.transform().localRotation(), rotX(50)));
    tw.step(4);
    EXPECT_EQ(a.currentStateName(), "idle");
}

}  // namespace
}  // namespace tumble
