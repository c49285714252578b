/*
 * Checks when bodies fall asleep and what wakes them, for a single box, a hinged chain, a ball put
 * to sleep by hand and a stack. The tests let gravity act for a known time and then compare poses
 * and isSleeping. A sleeping body must hold its pose exactly, so those comparisons use equality
 * and not a tolerance. Bodies joined by hinges share one island and are expected to sleep and wake
 * together.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

TEST(PhysicsRest, BoxFallsOntoStaticBoxAndSleepsThere) {
    PhysicsTestWorld tw;
    tw.staticBox("ground", vec3(0, -0.5f, 0), vec3(10, 1, 10));
    Rigidbody& box = tw.box("box", vec3(0.3f, 3, -0.2f));
    tw.simulate(0.5);
    // Half a second of free fall covers about 1.23 m, from y = 3 down to about 1.77.
    EXPECT_LT(box.transform().position().y, 2.0f) << "falls under gravity";
    EXPECT_FALSE(box.isSleeping());
    tw.simulate(3.5);
    EXPECT_TRUE(box.isSleeping());
    vec3 p = box.transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f) << "rests with its bottom on the ground's top";
    EXPECT_NEAR(p.x, 0.3f, 0.01f);
    EXPECT_NEAR(p.z, -0.2f, 0.01f);
    EXPECT_EQ(p, box.position()) << "the transform carries the simulated pose";
    tw.simulate(1);
    EXPECT_EQ(box.transform().position(), p) << "asleep: it does not creep";
}

/// Three thin capsules along x, hinged about z at their ends, like a limb of a ragdoll.
struct Chain {
    // Points to components of objects created in the test world, so the pointers are good only
    // while those objects live.
    Rigidbody* parts[3];
    explicit Chain(PhysicsTestWorld& tw, float y) {
        for (int i = 0; i < 3; ++i) {
            GameObject& o = tw.world.createObject("link" + std::to_string(i));
            o.transform().setPosition(vec3(-0.4f + 0.4f * i, y, 0));
            o.transform().setEulerAngles(vec3(0, 0, 10.0f * i));  // a little bent, so it flops
            o.addComponent<CapsuleCollider>(0.05f, 0.4f, 0);
            parts[i] = &o.addComponent<Rigidbody>(i == 1 ? 2.0f : 1.0f);
            parts[i]->setDamping(0.05f, 0.85f);
            // The first link has nothing before it to hang on to, so three links get two hinges.
            // Each uses parts[i - 1], which the previous turn has filled in.
            if (i > 0) {
                auto& hinge = o.addComponent<HingeJoint>();
                hinge.setConnectedBody(parts[i - 1]);
                // Half of the 0.4 length towards -x, which is the end that faces the previous
                // link.
                hinge.setAnchor(vec3(-0.2f, 0, 0));
                hinge.setAxes(vec3(0, 0, 1), vec3(1, 0, 0));
                hinge.setLimits(-45, 45);
            }
        }
    }
};

TEST(PhysicsRest, MiddleLinkOfAJointedChainReportsAsleepWithinAFewSeconds) {
    PhysicsTestWorld tw;
    tw.floor();
    Chain chain(tw, 0.6f);
    Rigidbody& middle = *chain.parts[1];
    // A negative value means not asleep yet. It keeps the loop going, and if it is still there
    // after 250 steps of 0.02 s the assertion below fails.
    double asleepAt = -1;
    for (int s = 0; s < 250 && asleepAt < 0; ++s) {
        tw.steps(1);
        if (middle.isSleeping()) asleepAt = s * 0.02;
    }
    ASSERT_GE(asleepAt, 0) << "the middle link never slept in 5 s";
    EXPECT_GT(asleepAt, 0.4) << "it fell first";
    // Bullet's own island timer alone takes about 4 s here; the rest latch needs 0.4 s quiet.
    EXPECT_LT(asleepAt, 2.0);
    EXPECT_LT(middle.transform().position().y, 0.2f) << "down on the floor";
    EXPECT_TRUE(chain.parts[0]->isSleeping() && chain.parts[2]->isSleeping()) << "the chain sleeps as one";

    // Waking one link wakes its island: the whole chain.
    chain.parts[2]->addForce(vec3(0, 50, 0), ForceMode::Acceleration);
    // No step has run since the force was added, so the wake-up must reach the other links within
    // the call itself.
    EXPECT_FALSE(chain.parts[0]->isSleeping());
    EXPECT_FALSE(middle.isSleeping());
    tw.steps(1);
    EXPECT_FALSE(middle.isSleeping());
    // A free body would gain 1 m/s in one step at 50 m/s², less 0.2 for gravity. The hinged
    // neighbours hold the link back, so the bar is low.
    EXPECT_GT(chain.parts[2]->velocity().y, 0.1f);
}

TEST(PhysicsRest, SleepAndWakeUpOnRequest) {
    PhysicsTestWorld tw;
    tw.floor();
    Rigidbody& ball = tw.sphere("ball", vec3(0, 2, 0), 0.25f);
    tw.steps(10);
    // After 0.2 s of falling the ball is still moving, so sleep() has to stop it without waiting
    // for it to become quiet.
    ball.sleep();
    EXPECT_TRUE(ball.isSleeping());
    float y = ball.transform().position().y;
    tw.steps(20);
    EXPECT_EQ(ball.transform().position().y, y) << "asleep in mid-air until woken";
    ball.wakeUp();
    EXPECT_FALSE(ball.isSleeping());
    tw.steps(10);
    // Even when starting from rest, ten steps of gravity give a drop of about 0.2 m.
    EXPECT_LT(ball.transform().position().y, y - 0.05f);
}

TEST(PhysicsRest, ABoxDroppedOnASleepingBoxWakesIt) {
    PhysicsTestWorld tw;
    tw.floor();
    Rigidbody& lower = tw.box("lower", vec3(0, 0.5f, 0));
    tw.simulate(2);
    ASSERT_TRUE(lower.isSleeping());
    // The offset of 0.45 keeps the upper box's centre just inside the lower one's edge at 0.5, so
    // it can stay on top.
    Rigidbody& upper = tw.box("upper", vec3(0.45f, 3, 0), vec3(1), 5);
    bool wokeLower = false;
    for (int i = 0; i < 100; ++i) {
        tw.steps(1);
        // Remembers a single awake step, because the lower box may be asleep again before the 2 s
        // are over.
        wokeLower = wokeLower || !lower.isSleeping();
    }
    EXPECT_TRUE(wokeLower);
    tw.simulate(4);
    EXPECT_TRUE(lower.isSleeping() && upper.isSleeping()) << "the stack settles again";
}

}  // namespace
}  // namespace tumble
