// Enabling and disabling (ragdoll hand-over), bones that are missing or destroyed, and the
// reporting of names the controller lacks.
#include <gtest/gtest.h>

#include "tests/engine/anim/animator_fixture.h"

namespace tumble {
namespace {

using test::rotX;
using test::rotY;
using test::sameRotation;

class AnimEnable : public test::AnimatorFixture {};

TEST_F(AnimEnable, DisabledAnimatorLeavesTheBonesAloneAndResumesWhereItStood) {
    Animator& a = animate(test::characterSettings());
    a.setTrigger("standup_facedown");
    // The first frame enters the state at time 0, so five frames play 4 x 0.125 = 0.5 s, halfway
    // from 90 to 0 degrees.
    tw.step(5);  // 0.5 s into the stand-up
    EXPECT_TRUE(sameRotation(chest(), rotX(45)));

    a.setEnabled(false);
    rig.chest.transform().setLocalRotation(rotY(30));  // physics moving the limb
    rig.pelvis.transform().setLocalPosition(vec3(2, 0.1f, 0));
    // Twenty frames are 2.5 s, longer than the clip, so a clock that kept running would show in
    // the time check below.
    tw.step(20);
    EXPECT_TRUE(sameRotation(chest(), rotY(30)));
    EXPECT_EQ(rig.pelvis.transform().localPosition(), vec3(2, 0.1f, 0));
    EXPECT_FLOAT_EQ(a.normalisedTime(), 0.5f);

    a.setEnabled(true);
    tw.step();
    EXPECT_EQ(a.currentStateName(), "standup_facedown");
    // One more frame gives 90 x (1 - 0.625) = 33.75 degrees, which also shows that the physics
    // pose was overwritten at once, without a fade.
    EXPECT_TRUE(sameRotation(chest(), rotX(33.75f)));  // 0.625 s in: no time passed while off
}

TEST_F(AnimEnable, ResumeFadeBlendsFromWherePhysicsLeftTheBones) {
    Animator& a = animate(test::characterSettings());
    // Half a second is four frames, so each frame after enabling moves the blend on by a quarter.
    a.setResumeFade(0.5f);
    tw.step();
    a.setEnabled(false);
    rig.chest.transform().setLocalRotation(rotX(90));
    tw.step(3);
    a.setEnabled(true);
    tw.step();
    EXPECT_TRUE(a.isInTransition());
    // The first frame back already counts towards the fade: a quarter of the way from 90 to 0
    // degrees is 67.5.
    EXPECT_TRUE(sameRotation(chest(), rotX(67.5f)));
    tw.step();
    EXPECT_TRUE(sameRotation(chest(), rotX(45)));  // halfway back to idle's 0 degrees
    tw.step(2);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_TRUE(sameRotation(chest(), rotX(0)));
}

// Here the object is switched off rather than the component. The hand-set rotation must survive
// while it is inactive, and one frame after reactivation idle's pose replaces it.
TEST_F(AnimEnable, AnimatorOnAnInactiveObjectWritesNothing) {
    animate(test::characterSettings());
    tw.step();
    rig.root.setActive(false);
    rig.chest.transform().setLocalRotation(rotY(10));
    tw.step(3);
    EXPECT_TRUE(sameRotation(chest(), rotY(10)));
    rig.root.setActive(true);
    tw.step();
    EXPECT_TRUE(sameRotation(chest(), rotX(0)));
}

class AnimRig : public test::AnimatorFixture {};

TEST_F(AnimRig, BonesAddedAfterTheAnimatorAreFoundAndMissingOnesReportedOnce) {
    GameObject& enemy = tw.world.createObject("enemy");
    AnimatorControllerSettings s;
    s.clips = {test::holdClip("idle", {{"jaw", rotX(30)}, {"tail", rotX(10)}})};
    s.states = {{"idle", "idle"}};
    s.defaultState = "idle";
    animate(s, &enemy);
    // The bones are created after the animator but before its first frame, and jaw sits two levels
    // down, so the lookup has to search beyond direct children.
    GameObject& jaw = enemy.addChild("skull").addChild("jaw");
    tw.step(3);
    EXPECT_TRUE(sameRotation(jaw.transform().localRotation(), rotX(30)));
    // Three frames ran with the bone missing, yet one line is logged, and the missing tail does
    // not stop jaw from being posed.
    EXPECT_EQ(tw.log.count("no bone named 'tail'"), 1);
    EXPECT_TRUE(tw.log.contains("Animator on 'enemy'", LogLevel::Error));
}

TEST_F(AnimRig, ADestroyedBoneIsSkippedAndTheRestStillAnimate) {
    animate(test::characterSettings()).setTrigger("standup_facedown");
    tw.step();
    tw.world.destroy(rig.chest);  // takes the head with it
    tw.step(2);
    // The stand-up is 0.25 s in, so the pelvis has risen from 0.2 by a quarter of 0.8, to 0.4.
    EXPECT_NEAR(rig.pelvis.transform().localPosition().y, 0.4f, 1e-6f);
}

class AnimParameters : public test::AnimatorFixture {};

TEST_F(AnimParameters, UnknownNamesAreLoggedOncePerNamePerAnimatorAndIgnored) {
    Animator& a = animate(test::characterSettings());
    for (int i = 0; i < 3; ++i) {
        a.setTrigger("jump");
        a.setBool("jump", true);
        EXPECT_FALSE(a.getBool("jump"));
        tw.step();
    }
    // Nine calls used the name, through three different methods, and share one report; its text
    // names setTrigger because that call came first.
    EXPECT_EQ(tw.log.count("'jump'"), 1);
    EXPECT_TRUE(tw.log.contains("Animator on 'hero': setTrigger of unknown parameter 'jump'", LogLevel::Error));

    // A bool call on a trigger is refused the same way and leaves the trigger alone.
    a.setBool("happy", true);
    a.setBool("happy", true);
    EXPECT_EQ(tw.log.count("'happy'"), 1);
    EXPECT_FALSE(a.isTriggerSet("happy"));
    EXPECT_EQ(a.currentStateName(), "idle");

    // Another name, and another animator, are reported on their own.
    a.setBool("fly", true);
    test::Rig3 other(tw.world, "rival");
    animate(test::characterSettings(), &other.root).setBool("jump", true);
    EXPECT_EQ(tw.log.count("'fly'"), 1);
    // Both animators write to the same world log, so the total is one line from hero and one from
    // rival.
    EXPECT_EQ(tw.log.count("'jump'"), 2);
    EXPECT_TRUE(tw.log.contains("Animator on 'rival'", LogLevel::Error));
}

}  // namespace
}  // namespace tumble
