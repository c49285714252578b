/*
 * Checks that a conveyor speeds up the bodies listed as touching it until they reach its target
 * speed, and that its arrow texture scrolls along. Most tests feed contacts by hand to a body
 * floating far away, which makes the velocity after each fixed step predictable; one drops a real
 * box on the belt. Contacts go into a list that the belt works through on each fixed step, so a
 * body listed twice is pushed twice and entries without a body have to be cleared out.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_material.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/mechanics/conveyor_ctrl.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

struct ConveyorFixture : ::testing::Test {
    test::PhysicsTestWorld w;

    ConveyorCtrl& belt(vec3 direction = vec3(1, 0, 0), float target = 3) {
        // The fields are set while the template builds the object, so they are in place when the
        // instance wakes and normalises its direction.
        auto tpl = makeTemplate("conveyor", [=](GameObject& root) {
            root.addComponent<BoxCollider>(vec3(12, 0.3f, 1));
            auto& c = root.addComponent<ConveyorCtrl>();
            c.DriveDirection = direction;
            c.TargetDriveSpeed = target;
        });
        return *w.world.instantiate(*tpl, nullptr, vec3(0, 0, 0)).getComponent<ConveyorCtrl>();
    }
    /// A weightless body far from everything, so only the belt's push changes its velocity.
    Rigidbody& floating(vec3 velocity = vec3(0)) {
        Rigidbody& rb = w.box("crate", vec3(0, 50, 0), vec3(0.5f), 3);
        rb.setUseGravity(false);
        w.step();
        rb.setVelocity(velocity);
        return rb;
    }
    // Fills in the body as well as the object, since the belt lists bodies; a contact without one
    // becomes an empty entry.
    static ContactInfo touching(Rigidbody& rb) {
        ContactInfo c;
        c.otherObject = rb.gameObject().ref();
        c.otherRigidbody = rb.refAs<Rigidbody>();
        return c;
    }
};

TEST_F(ConveyorFixture, PushesWithItsAccelerationUpToTheTargetSpeedPerListedContact) {
    struct Row {
        const char* what;
        float target;
        vec3 startVelocity;
        int contacts;
        std::vector<float> vxAfterEachStep;
    } rows[] = {
        // 50 x 0.02 s = 1 unit/s a step, whatever the mass, until 3 is reached.
        {"from rest", 3, vec3(0), 1, {1, 2, 3, 3, 3}},
        {"a negative target drives like its size", -3, vec3(0), 1, {1, 2, 3, 3}},
        {"already fast enough", 3, vec3(3.5f, 0, 0), 1, {3.5f, 3.5f}},
        {"moving against the belt", 3, vec3(-4, 0, 0), 1, {-3, -2, -1, 0, 1}},
        {"two contacts of one body", 3, vec3(0), 2, {2, 4, 4}},
    };
    for (const Row& r : rows) {
        // A direction of length 2 left as it is would add 2 units/s a step instead of 1.
        ConveyorCtrl& c = belt(vec3(2, 0, 0), r.target);  // normalised when it wakes
        Rigidbody& rb = floating(r.startVelocity);
        for (int i = 0; i < r.contacts; ++i) c.onContactBegin(touching(rb));
        for (float vx : r.vxAfterEachStep) {
            w.steps(1);
            EXPECT_NEAR(rb.velocity().x, vx, 1e-3f) << r.what;
        }
        EXPECT_NEAR(rb.velocity().y, 0, 1e-4f) << r.what;
        // Every belt is created at the origin and every body at the same spot, so each row clears
        // its own away before the next begins.
        w.world.destroy(c.gameObject());
        w.world.destroy(rb.gameObject());
        w.step();
    }
}

TEST_F(ConveyorFixture, AContactEndDelistsOneEntryAndGoneBodiesAreDropped) {
    ConveyorCtrl& c = belt();
    Rigidbody& rb = floating();
    c.onContactBegin(touching(rb));
    c.onContactBegin(touching(rb));
    ContactInfo fromScenery;  // a touching object without a body
    c.onContactBegin(fromScenery);
    c.onContactEnd(touching(rb));
    // Three entries were added and one of the body's two was removed, leaving the body once and
    // the empty entry.
    ASSERT_EQ(c.TouchingBodies().size(), 2u);
    w.steps(1);
    EXPECT_EQ(c.TouchingBodies().size(), 1u) << "the empty entry goes before driving";
    EXPECT_NEAR(rb.velocity().x, 1, 1e-3f) << "one contact left: pushed once";
    // Lists the body twice again, so its destruction has to clear both entries and not just the
    // first.
    c.onContactBegin(touching(rb));
    w.world.destroy(rb.gameObject());
    w.steps(2);
    EXPECT_TRUE(c.TouchingBodies().empty());
}

TEST_F(ConveyorFixture, ABoxDroppedOnTheBeltIsCarriedAlongItAndTheMirrorDrivesTheOtherWay) {
    for (float mirror : {1.0f, -1.0f}) {
        ConveyorCtrl& c = belt(vec3(1, 0, 0));
        if (mirror < 0) w.world.sendMessage(c.gameObject(), "reversePlatform");
        Rigidbody& rb = w.box("crate", vec3(0, 0.6f, 0), vec3(0.5f), 1);
        // At about 3 units/s the crate travels less than 4 units in this time, well short of the
        // end of the belt.
        w.simulate(1.2);
        // Multiplying by the mirror sign turns leftward travel positive, so one set of bounds
        // serves both directions.
        EXPECT_GT(rb.position().x * mirror, 0.8f);
        EXPECT_NEAR(rb.velocity().x * mirror, 3, 0.6f) << "held near the target speed";
        EXPECT_GT(rb.position().y, 0.2f) << "still on the belt";
        w.world.destroy(c.gameObject());
        w.world.destroy(rb.gameObject());
        w.step();
    }
}

TEST_F(ConveyorFixture, ArrowsScrollTwelveAndAHalfWidthsASecondOnTheQuadsOwnMaterial) {
    auto shared = std::make_shared<Material>(Color(1, 1, 1), "arrows");
    GameObject& quad = w.world.createObject("arrows");
    // Both renderers start with the same material, so a scroll written to the shared one would
    // show on the other quad too.
    auto& quadLook = quad.addComponent<MeshRenderer>(makeQuad(), shared);
    GameObject& other = w.world.createObject("other arrows");
    auto& otherLook = other.addComponent<MeshRenderer>(makeQuad(), shared);
    auto tpl = makeTemplate("conveyor", [&](GameObject& root) {
        root.addComponent<BoxCollider>(vec3(6, 0.3f, 1));
        auto& c = root.addComponent<ConveyorCtrl>();
        c.DriveDirection = vec3(-1, 0, 0);
        c.arrowQuad = quadLook.refAs<MeshRenderer>();
    });
    w.world.instantiate(*tpl);
    w.steps(50);  // one second of fixed steps
    // Each 0.02 s step moves the offset by 0.25, and 50 steps make 12.5. The offset is expected to
    // run on unwrapped, not to be cut back to a fraction of the texture.
    EXPECT_NEAR(quadLook.material().textureOffset().x, -12.5f, 1e-3f);
    EXPECT_EQ(quadLook.material().textureOffset().y, 0);
    EXPECT_EQ(otherLook.sharedMaterial()->textureOffset(), vec2(0)) << "the shared material is left alone";
}

TEST_F(ConveyorFixture, CurrentSpeedFollowsIsOnAndABadDirectionIsReported) {
    ConveyorCtrl& c = belt(vec3(0, 0, 1), 4);
    w.steps(1);
    // IsOn governs the reported speed, not the push: the belts in the tests above drive bodies
    // without its ever being set.
    EXPECT_EQ(c.CurrentSpeed(), 0);
    c.IsOn = true;
    w.steps(1);
    EXPECT_EQ(c.CurrentSpeed(), 4);

    ConveyorCtrl& bad = belt(vec3(0), 3);
    Rigidbody& rb = floating();
    bad.onContactBegin(touching(rb));
    w.steps(3);
    // Compared exactly, because normalising a zero vector divides by zero and a single NaN push
    // would spoil the velocity for good.
    EXPECT_EQ(rb.velocity(), vec3(0)) << "no direction, no drive, no NaN";
    EXPECT_TRUE(w.log.contains("DriveDirection", LogLevel::Error));
}

}  // namespace
}  // namespace tumble
