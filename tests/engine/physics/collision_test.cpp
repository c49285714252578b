/*
 * Builds small physics worlds and checks which shapes stop each other and how bodies react. Scenes
 * are set up through components, advanced by fixed steps of 0.02 s, then judged by where the
 * bodies ended up or by what a raycast hits. Several tests change layers, enabled flags, parents
 * or scale while the world is already running, because such changes must reach bodies that are
 * already simulated or even asleep. The tolerances leave room for the solver's small errors at
 * rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

TEST(PhysicsCollision, FastThinCapsuleDoesNotTunnelThroughAThinPlatformWithContinuousCollision) {
    for (bool ccd : {true, false}) {
        PhysicsTestWorld tw;
        tw.staticBox("platform", vec3(0, 0, 0), vec3(4, 0.2f, 4));
        GameObject& o = tw.world.createObject("dart");
        // The start height makes the discrete run miss. At 0.8 m a step, leaving out gravity's
        // small share, the centre goes 3.03, 2.23, 1.43, 0.63, -0.17. The capsule is then wholly
        // below the platform, which spans -0.1 to 0.1, and no step saw them overlap.
        o.transform().setPosition(vec3(0, 3.03f, 0));
        o.addComponent<CapsuleCollider>(0.05f, 0.5f, 0);  // lying flat: 10 cm tall
        Rigidbody& dart = o.addComponent<Rigidbody>(0.2f);
        dart.setContinuousCollision(ccd);
        dart.setVelocity(vec3(0, -40, 0));
        float lowest = 10;
        for (int i = 0; i < 50; ++i) {
            tw.steps(1);
            // The minimum is taken after each step, since the final position would not show a dip
            // into the platform that was pushed out again.
            lowest = std::min(lowest, o.transform().position().y);
        }
        if (ccd) {
            EXPECT_GT(lowest, 0.0f) << "never sank into the platform";
            // Half the platform's thickness plus the capsule's radius: 0.1 + 0.05 = 0.15.
            EXPECT_NEAR(o.transform().position().y, 0.15f, 0.03f) << "rests on top";
        } else {
            // The check above is not vacuous: a discrete step of 0.8 m skips the platform.
            EXPECT_LT(o.transform().position().y, -1.0f);
        }
    }
}

TEST(PhysicsCollision, LayerMatrixDecidesWhatCollidesAndLayerChangesApply) {
    PhysicsTestWorld tw;
    int ghost = tw.physics.layers().add("Ghost");
    tw.physics.layers().setCollides(ghost, PhysicsLayers::kDefault, false);
    tw.floor();
    Rigidbody& solid = tw.box("solid", vec3(-2, 1, 0));
    Rigidbody& spook = tw.box("spook", vec3(2, 1, 0));
    // The layer is changed after the body was made, so the collision filter must follow the
    // object's current layer and not the one it started with.
    spook.gameObject().setLayer(ghost);
    tw.simulate(1);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(spook.transform().position().y, -0.5f) << "Ghost passes through Default";

    spook.transform().setPosition(vec3(2, 1, 0));
    // The body has been falling for a second, so its speed is cleared to make the second drop
    // start from rest like the first.
    spook.setVelocity(vec3(0));
    spook.gameObject().setLayer(PhysicsLayers::kDefault);
    tw.simulate(1);
    EXPECT_NEAR(spook.transform().position().y, 0.5f, 0.02f) << "back on Default, it lands";

    tw.physics.layers().setCollides(PhysicsLayers::kDefault, PhysicsLayers::kDefault, false);
    // Half a second of free fall covers about 1.2 m, which takes the resting box from 0.5 to about
    // -0.7. A box left asleep would stay at 0.5.
    tw.simulate(0.5);
    EXPECT_LT(solid.transform().position().y, 0) << "a matrix change wakes and applies at once";
}

TEST(PhysicsCollision, MaterialsSetFrictionAndBounce) {
    struct Case {
        PhysicsMaterial material;  // on both the floor and the box
        float slideAfter1s;        // x reached by a box launched at 3 m/s
        bool bounces;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, 3.0f, false},
        {{1.0f, 0.0f, 0.0f}, 0.46f, false},  // stops after about v^2 / (2 mu g)
        {{0.0f, 0.9f, 0.0f}, 3.0f, true},
    };
    for (const Case& c : cases) {
        PhysicsTestWorld tw;
        tw.floor().getComponent<BoxCollider>()->setMaterial(c.material);
        // A box at 0.5 starts in contact with the floor and slides from the first step, while the
        // bouncing one needs a drop of 1 m to have something to rebound from.
        Rigidbody& box = tw.box("box", vec3(0, c.bounces ? 1.5f : 0.5f, 0));
        box.gameObject().getComponent<BoxCollider>()->setMaterial(c.material);
        box.setVelocity(vec3(3, 0, 0));
        float highest = 0;
        for (int i = 0; i < 50; ++i) {
            tw.steps(1);
            // The fall itself must not count as a bounce. The first height looked at comes after
            // 22 steps, when the box dropped from 1.5 has come down to about 0.5, so a later
            // height above 0.9 means it rebounded.
            if (i > 20) highest = std::max(highest, box.transform().position().y);
        }
        // Bullet's box friction acts at four points: only roughly Coulomb.
        EXPECT_NEAR(box.transform().position().x, c.slideAfter1s, 0.15f) << "friction " << c.material.friction;
        EXPECT_EQ(highest > 0.9f, c.bounces) << "bounciness " << c.material.bounciness;
    }
}

TEST(PhysicsCollision, FrozenAxesDoNotMove) {
    PhysicsTestWorld tw;
    Rigidbody& body = tw.box("body", vec3(0, 2, 0));
    body.setFreezePosition(glm::bvec3(false, true, false));
    body.setFreezeRotation(glm::bvec3(true, true, true));
    body.addForce(vec3(1, 1, 0), ForceMode::VelocityChange);
    body.setAngularVelocity(vec3(0, 0, 5));
    // 25 steps are 0.5 s, so the sideways push of 1 m/s moves the body 0.5 m. The frozen axes are
    // compared exactly because they must not drift at all.
    tw.steps(25);
    EXPECT_EQ(body.transform().position().y, 2.0f) << "y frozen: no fall, no push";
    EXPECT_NEAR(body.transform().position().x, 0.5f, 1e-3f);
    EXPECT_EQ(body.transform().rotation(), identityRotation());
}

TEST(PhysicsLayers, NamesMasksAndSymmetry) {
    PhysicsLayers layers;
    // Each name sets the bit of its layer's index: 1 << 1 for Player and 1 << 2 for PlayerPelvis
    // give 0b110.
    EXPECT_EQ(layers.layerMask({"Player", "PlayerPelvis"}), 0b110u);
    EXPECT_EQ(layers.indexOf("PlayerPelvis"), 2);
    int water = layers.add("Water");
    EXPECT_EQ(water, 3);
    // Adding a known name returns its index and uses up no new slot, which the loop below relies
    // on when it expects the next layer to be 4.
    EXPECT_EQ(layers.add("Water"), water);
    layers.setCollides(water, PhysicsLayers::kPlayer, false);
    // Asked with the arguments swapped, because a pair set in one order must read the same in the
    // other.
    EXPECT_FALSE(layers.collides(PhysicsLayers::kPlayer, water));
    EXPECT_TRUE(layers.collides(water, water));
    // Fills the remaining slots up to kCount - 1, so the next new name has no room and gets -1.
    for (int i = 4; i < PhysicsLayers::kCount; ++i) EXPECT_EQ(layers.add("L" + std::to_string(i)), i);
    EXPECT_EQ(layers.add("OneTooMany"), -1);
}

TEST(PhysicsCollision, DisabledColliderOrBodyLeavesTheSimulation) {
    PhysicsTestWorld tw;
    GameObject& floor = tw.floor();
    Rigidbody& box = tw.box("box", vec3(0, 0.5f, 0));
    Rigidbody& held = tw.box("held", vec3(3, 2, 0));
    held.setEnabled(false);
    tw.simulate(1);
    ASSERT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    box.gameObject().getComponent<BoxCollider>()->setEnabled(false);
    tw.simulate(1);
    EXPECT_LT(box.transform().position().y, -1) << "a body without colliders falls through everything";
    EXPECT_EQ(held.transform().position(), vec3(3, 2, 0)) << "a disabled body does not move";
    EXPECT_FALSE(tw.physics.raycast(vec3(3, 5, 0), vec3(0, -1, 0), 2.5f)) << "nor do its colliders take part";

    held.setEnabled(true);
    // The body falls 1.5 m to its resting height, which takes about 0.55 s, so one second is
    // enough to land.
    tw.simulate(1);
    EXPECT_NEAR(held.transform().position().y, 0.5f, 0.02f);
    floor.getComponent<BoxCollider>()->setEnabled(false);
    tw.simulate(1);
    EXPECT_LT(held.transform().position().y, 0) << "disabling the floor wakes what rests on it";
}

TEST(PhysicsCollision, ReparentedColliderJoinsTheBodyAndScaleChangesTheShape) {
    PhysicsTestWorld tw;
    tw.floor();
    Rigidbody& body = tw.box("body", vec3(0, 3, 0), vec3(1));
    // Without gravity the body stays at y = 3, which the ray heights below depend on.
    body.setUseGravity(false);
    GameObject& plank = tw.staticBox("plank", vec3(0, 2, 0), vec3(0.5f));
    tw.steps(1);
    EXPECT_EQ(plank.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The plank keeps its world position when it is reparented, so its local offset becomes 1
    // below the body.
    plank.transform().setParent(&body.transform(), true);
    tw.steps(1);
    EXPECT_EQ(plank.getComponent<BoxCollider>()->attachedRigidbody(), &body);
    body.setVelocity(vec3(1, 0, 0));
    tw.steps(50);
    EXPECT_NEAR(plank.transform().position().x, 1, 0.03f) << "it rides with the body";
    // From above, the ray meets the body's own box first. A hit names the object that holds the
    // collider, so the ray from below later reports the plank although both belong to one body.
    auto hit = tw.physics.raycast(vec3(1, 10, 0), vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &body.gameObject());

    body.transform().setLocalScale(vec3(1, 2, 1));  // the plank hangs 1 below: 2 below now, twice as tall
    tw.steps(1);
    // The body still moves at 1 m/s, so the ray takes its current x instead of a fixed one.
    hit = tw.physics.raycast(vec3(body.transform().position().x, -0.1f, 0), vec3(0, 1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &plank);
    EXPECT_NEAR(hit->point.y, 3 - 2 * 1 - 0.5f, 0.01f) << "scaled: the plank sits lower and is taller";
}

}  // namespace
}  // namespace tumble
