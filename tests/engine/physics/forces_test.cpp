/*
 * Checks how pushes turn into velocity, for forces repeated over time, for instant changes and for
 * explosions. Gravity is switched off where the speed itself is measured, so that the push alone
 * decides the result. Instant modes are read back without a step in between, while continuous ones
 * are judged after 50 steps, which make one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

/// Adds the same force every fixed step.
struct Pusher : Component {
    vec3 force{0};
    ForceMode mode = ForceMode::Force;
    // A force in a continuous mode acts for one fixed step, so it is added again in each one to
    // keep pushing.
    void fixedUpdate() override { gameObject().getComponent<Rigidbody>()->addForce(force, mode); }
};

TEST(PhysicsForces, ContinuousModesOverOneSecond) {
    struct Case {
        ForceMode mode;
        float mass;
        float push;
        float expected;  // velocity after 1 s
    } cases[] = {
        {ForceMode::Acceleration, 1, 2, 2},
        {ForceMode::Acceleration, 10, 2, 2},  // mass ignored
        {ForceMode::Force, 2, 4, 2},
        {ForceMode::Force, 8, 4, 0.5f},
    };
    for (const Case& c : cases) {
        PhysicsTestWorld tw;
        Rigidbody& body = tw.sphere("ball", vec3(0), 0.5f, c.mass);
        body.setUseGravity(false);
        auto& pusher = body.gameObject().addComponent<Pusher>();
        pusher.force = vec3(c.push, 0, 0);
        pusher.mode = c.mode;
        tw.steps(50);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "mass " << c.mass << " push " << c.push;
        // Velocity is updated before position in each step, so the distance is a * 0.02^2 * (1 + 2
        // + ... + 50) = 0.51 a. That is the exact 0.5 a times 51 / 50, hence the factor 1.02.
        EXPECT_NEAR(body.transform().position().x, 0.5f * c.expected * 1.02f, 0.02f);
    }
}

TEST(PhysicsForces, InstantModesChangeVelocityAtOnceAndWakeTheBody) {
    PhysicsTestWorld tw;
    tw.floor();
    Rigidbody& heavy = tw.box("heavy", vec3(0, 0.5f, 0), vec3(1), 4);
    Rigidbody& light = tw.box("light", vec3(3, 0.5f, 0), vec3(1), 1);
    // Both boxes must have come to rest and fallen asleep first, or the test would not show that a
    // push wakes them.
    tw.simulate(1.5);
    ASSERT_TRUE(heavy.isSleeping() && light.isSleeping());
    heavy.addForce(vec3(0, 3, 0), ForceMode::VelocityChange);
    light.addForce(vec3(0, 3, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(heavy.isSleeping());
    EXPECT_EQ(heavy.velocity(), vec3(0, 3, 0)) << "mass ignored";
    EXPECT_EQ(light.velocity(), vec3(0, 3, 0));
    heavy.addForce(vec3(8, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(heavy.velocity().x, 2, 1e-6f) << "impulse / mass";
    tw.steps(5);
    // In 0.1 s the box rises 0.3 m less about 0.06 m for gravity, to about 0.74. It would still be
    // at 0.5 if the solver had gone on treating it as asleep.
    EXPECT_GT(heavy.transform().position().y, 0.7f) << "the sleeping body took the change";
}

TEST(PhysicsForces, ExplosionFallsOffWithDistanceFromTheClosestPoint) {
    struct Case {
        float distance;  // from the sphere's surface to the centre
        float upwards;
        ForceMode mode;
        vec3 expected;   // velocity change of a mass-3 sphere
    } cases[] = {
        {0, 0, ForceMode::VelocityChange, {10, 0, 0}},
        {1.5f, 0, ForceMode::VelocityChange, {6.25f, 0, 0}},
        {4, 0, ForceMode::VelocityChange, {0, 0, 0}},
        {5, 0, ForceMode::VelocityChange, {0, 0, 0}},
        {1.5f, 0, ForceMode::Impulse, {6.25f / 3, 0, 0}},
        // Lifting the centre by 1.5 below tilts the push up by 45 degrees.
        {1.5f, 1.5f, ForceMode::VelocityChange, {6.25f / std::sqrt(2.0f), 6.25f / std::sqrt(2.0f), 0}},
    };
    // The push is 10 * (1 - distance / 4), so 1.5 gives 6.25, and beyond the radius it stays 0
    // instead of turning into a pull. Impulse divides that by the mass of 3. In the tilted case
    // the size is still 6.25, because the falloff uses the centre before it is lowered.
    for (const Case& c : cases) {
        PhysicsTestWorld tw;
        Rigidbody& ball = tw.sphere("ball", vec3(0), 0.5f, 3);
        ball.setUseGravity(false);
        ball.addExplosionForce(10, vec3(-0.5f - c.distance, 0, 0), 4, c.upwards, c.mode);
        vec3 v = ball.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << "distance " << c.distance << " upwards " << c.upwards;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << "distance " << c.distance << " upwards " << c.upwards;
        EXPECT_NEAR(v.z, 0, 1e-4f);
    }
}

TEST(PhysicsForces, ExplosionInsideTheBodyPushesFromItsCentre) {
    PhysicsTestWorld tw;
    Rigidbody& box = tw.box("box", vec3(0), vec3(2, 1, 1), 2);
    box.setUseGravity(false);
    box.addExplosionForce(10, vec3(0.4f, 0, 0), 4, 0, ForceMode::VelocityChange);
    // The closest point would be at distance 0 and give no direction, so both come from the box's
    // centre: 0.4 away gives 10 * 0.9 = 9, pointing to -x.
    EXPECT_NEAR(box.velocity().x, -10 * (1 - 0.4f / 4), 1e-4f);
    EXPECT_NEAR(box.velocity().y, 0, 1e-6f);
}

TEST(PhysicsForces, KinematicBodiesIgnoreForces) {
    PhysicsTestWorld tw;
    Rigidbody& body = tw.box("body", vec3(0), vec3(1));
    body.setKinematic(true);
    body.addForce(vec3(5, 0, 0), ForceMode::VelocityChange);
    body.addExplosionForce(10, vec3(-1, 0, 0), 4);
    body.setVelocity(vec3(1, 0, 0));
    tw.steps(5);
    EXPECT_EQ(body.transform().position(), vec3(0));
    // Pushing a kinematic body is ignored quietly, without a line in the log.
    EXPECT_TRUE(tw.log.lines().empty());
}

}  // namespace
}  // namespace tumble
