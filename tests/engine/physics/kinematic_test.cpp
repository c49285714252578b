/*
 * Checks how kinematic bodies behave in the Bullet-backed physics world: how they carry what
 * stands on them, when they sleep, and what happens to velocity when a body switches between
 * kinematic and dynamic. The tests build a small scene in a PhysicsTestWorld, advance it by
 * seconds or by single steps, then read poses from the transforms and velocities from the bodies.
 * Motion comes from the Slider component, from setting the transform before each step, or from a
 * moving parent. The expected numbers rest on a fixed step of 0.02 s.
 */
#include <gtest/gtest.h>

#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

/// Moves its kinematic body along x at `speed` with movePosition, from `startAfter` seconds.
struct Slider : Component {
    float speed = 1;
    double startAfter = 0;
    vec3 origin{0};
    // Positions are computed from this start and the elapsed time, not added up step by step, so
    // rounding does not build up.
    void start() override { origin = transform().position(); }
    void fixedUpdate() override {
        double t = world().time().fixedTime() - startAfter;
        // While t is zero or less movePosition is not called at all, so the body counts as unmoved
        // and can sleep. A speed of 0 still calls it each step once t is positive.
        if (t > 0) gameObject().getComponent<Rigidbody>()->movePosition(origin + vec3(speed * float(t), 0, 0));
    }
};

// The top face lies 0.1 above `at`. A 0.5 box resting on it therefore has its centre at 0.35 when
// `at` is the origin.
Rigidbody& platform(PhysicsTestWorld& tw, vec3 at) {
    Rigidbody& p = tw.box("platform", at, vec3(4, 0.2f, 4));
    p.setKinematic(true);
    return p;
}

TEST(PhysicsKinematic, PlatformMovedWithMovePositionCarriesAResterThatWasAsleep) {
    PhysicsTestWorld tw;
    Rigidbody& plat = platform(tw, vec3(0, 0, 0));
    auto& slider = plat.gameObject().addComponent<Slider>();
    slider.speed = 1.5f;
    // Equal to the first simulate(2), so the slider stays idle until both sleep checks are done.
    slider.startAfter = 2.0;
    Rigidbody& rider = tw.box("rider", vec3(0.5f, 0.4f, 0), vec3(0.5f));
    tw.simulate(2);
    ASSERT_TRUE(rider.isSleeping()) << "settled before the platform moves";
    EXPECT_TRUE(plat.isSleeping()) << "a kinematic body that is not moved sleeps";
    tw.simulate(2);
    float px = plat.transform().position().x;
    float rx = rider.transform().position().x;
    // Two seconds of sliding at 1.5 m/s give 3 m. The tolerance of 0.05 leaves room for one step,
    // which is 0.03 m.
    EXPECT_NEAR(px, 1.5f * 2, 0.05f) << "movePosition moves the platform's transform";
    // It slips while friction brings it up to speed (under 0.35 m at 1.5 m/s), then rides.
    EXPECT_GT(rx - px, 0.5f - 0.35f);
    tw.simulate(1);
    // Compares the distance each has covered since px and rx were read, so the earlier slip does
    // not count.
    EXPECT_NEAR(rider.transform().position().x - rx, plat.transform().position().x - px, 0.01f)
        << "the rider keeps its place on the platform";
    EXPECT_NEAR(rider.velocity().x, 1.5f, 0.02f);
    EXPECT_NEAR(plat.velocity().x, 1.5f, 1e-3f) << "the velocity Bullet derived from the motion";
    EXPECT_NEAR(rider.transform().position().y, 0.35f, 0.02f);
}

TEST(PhysicsKinematic, PlatformToldToStayPutLetsItsRiderSleep) {
    PhysicsTestWorld tw;
    Rigidbody& plat = platform(tw, vec3(0, 0, 0));
    auto& slider = plat.gameObject().addComponent<Slider>();
    slider.speed = 0;  // movePosition to where it is, every step
    Rigidbody& rider = tw.box("rider", vec3(0, 0.4f, 0), vec3(0.5f));
    tw.simulate(2);
    // Being told to move to the same place must not count as motion, or neither body would come to
    // rest.
    EXPECT_TRUE(plat.isSleeping());
    EXPECT_TRUE(rider.isSleeping());
}

TEST(PhysicsKinematic, PlatformMovedByItsTransformCarriesToo) {
    PhysicsTestWorld tw;
    Rigidbody& plat = platform(tw, vec3(0, 0, 0));
    Rigidbody& rider = tw.box("rider", vec3(0, 0.4f, 0), vec3(0.5f));
    tw.simulate(1);
    float z1 = 0;
    for (int i = 1; i <= 100; ++i) {
        plat.transform().setPosition(vec3(0, 0, 0.02f * i));  // 1 m/s into the screen
        tw.steps(1);
        // After 50 steps the platform is at z = 1.0, and the rider may lag by the slip of its
        // start. The second 50 steps measure steady riding, where both cover 1.0 m.
        if (i == 50) z1 = rider.transform().position().z;
    }
    EXPECT_GT(z1, 0.8f);
    EXPECT_NEAR(rider.transform().position().z - z1, 1.0f, 0.01f) << "riding at the platform's speed";
}

TEST(PhysicsKinematic, SwitchingToDynamicKeepsTheDerivedVelocity) {
    PhysicsTestWorld tw;
    Rigidbody& body = tw.box("body", vec3(0, 5, 0), vec3(0.5f));
    body.setKinematic(true);
    body.gameObject().addComponent<Slider>().speed = 2;
    tw.steps(50);
    EXPECT_NEAR(body.velocity().x, 2, 1e-3f);
    // The slider must stop before the switch, otherwise its fixedUpdate would go on calling
    // movePosition on a body that is now dynamic.
    body.gameObject().getComponent<Slider>()->setEnabled(false);
    body.setKinematic(false);
    EXPECT_NEAR(body.velocity().x, 2, 1e-3f) << "no stop at the switch";
    float x0 = body.transform().position().x;
    tw.steps(10);
    EXPECT_NEAR(body.velocity().x, 2, 0.01f);
    EXPECT_NEAR(body.transform().position().x - x0, 0.4f, 0.01f) << "goes on at the same speed";
    // Ten steps make 0.2 s of gravity, about -1.96 m/s, counted from the switch because the
    // kinematic body did not fall.
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.2f, 0.05f) << "and now falls";
}

TEST(PhysicsKinematic, SwitchingToKinematicStopsInPlaceAndBackStartsFromRest) {
    PhysicsTestWorld tw;
    Rigidbody& body = tw.box("body", vec3(0, 5, 0), vec3(0.5f));
    body.setVelocity(vec3(3, 0, 0));
    tw.steps(20);
    // After 20 steps, 0.4 s, the fall speed is about -3.9 m/s. This makes sure there is real
    // motion for the switch to stop.
    ASSERT_LT(body.velocity().y, -3);
    body.setKinematic(true);
    vec3 at = body.transform().position();
    EXPECT_EQ(body.velocity(), vec3(0));
    tw.steps(10);
    EXPECT_EQ(body.transform().position(), at) << "a kinematic body stays where it was switched";
    EXPECT_EQ(body.velocity(), vec3(0));
    EXPECT_TRUE(body.isSleeping());

    body.setKinematic(false);
    EXPECT_EQ(body.velocity(), vec3(0)) << "no burst from the kinematic spell";
    tw.steps(1);
    // One step of gravity from rest gives about -0.196 m/s. A larger value would mean that the old
    // fall speed had come back.
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
}

TEST(PhysicsKinematic, BodyCarriedByItsParentInAMouth) {
    PhysicsTestWorld tw;
    GameObject& mouth = tw.world.createObject("mouth");
    mouth.transform().setPosition(vec3(0, 2, 0));
    Rigidbody& pelvis = tw.sphere("pelvis", vec3(5, 5, 0), 0.1f);
    pelvis.setUseGravity(false);
    pelvis.setKinematic(true);
    pelvis.transform().setParent(&mouth.transform(), true);
    // Puts the body at the parent's origin, whatever offset it had from being created at (5, 5,
    // 0).
    pelvis.transform().setLocalPosition(vec3(0));
    tw.steps(1);
    EXPECT_EQ(pelvis.position(), vec3(0, 2, 0));
    for (int i = 1; i <= 25; ++i) {
        mouth.transform().setPosition(vec3(0.04f * i, 2, 0));  // 2 m/s
        tw.steps(1);
    }
    // 25 steps of 0.04 m end at x = 1.0, and 0.04 m per 0.02 s is the 2 m/s expected below. Only
    // the parent is moved, so both values must reach the body through the hierarchy.
    EXPECT_NEAR(pelvis.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pelvis.velocity().x, 2.0f, 1e-2f);
}

}  // namespace
}  // namespace tumble
