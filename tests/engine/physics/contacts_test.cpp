/*
 * Drops, carries and destroys bodies and checks which contact and trigger events reach the
 * components on both sides. ContactRecorder components log what they receive, and the tests
 * compare that log, in order, with the expected names. Events come out of the fixed steps, so a
 * scene change shows up in a log only after further stepping. The Crusher test covers the harder
 * case, where a handler changes the scene while events are still being delivered.
 */
#include <gtest/gtest.h>

#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::ContactRecorder;
using test::PhysicsTestWorld;
using Names = std::vector<std::string>;

TEST(PhysicsContacts, BeginAndEndOncePerPairOnBothSides) {
    PhysicsTestWorld tw;
    GameObject& floor = tw.floor();
    auto& floorRec = floor.addComponent<ContactRecorder>();
    Rigidbody& box = tw.box("box", vec3(0, 1.5f, 0));
    auto& boxRec = box.gameObject().addComponent<ContactRecorder>();
    tw.simulate(3);  // lands, maybe bounces a little, rests
    // A small bounce after landing must not split the contact: the log holds one begin and no end
    // until the box is really lifted off.
    EXPECT_EQ(floorRec.summary(), (Names{"begin:box"}));
    EXPECT_EQ(boxRec.summary(), (Names{"begin:floor"}));
    // Contact details are told from the receiver's side. In the box's entry the box is this and
    // the floor is other, and the floor's entry has the roles swapped and the normal reversed.
    const ContactInfo& c = boxRec.entries[0].contact;
    EXPECT_EQ(c.otherCollider.get(), floor.getComponent<BoxCollider>());
    EXPECT_EQ(c.thisCollider.get(), box.gameObject().getComponent<BoxCollider>());
    EXPECT_FALSE(c.otherRigidbody) << "the floor is static";
    EXPECT_EQ(floorRec.entries[0].contact.otherRigidbody.get(), &box);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f) << "from the floor toward the box";
    EXPECT_NEAR(floorRec.entries[0].contact.normal.y, -1, 1e-3f);
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    // A fall of 1 m gives about 4.4 m/s, so the value must come from before the impact and not
    // from the resting state after it.
    EXPECT_LT(c.relativeVelocity.y, -3) << "the box was falling onto the floor";

    box.transform().setPosition(vec3(0, 4, 0));  // lift it off
    tw.steps(2);
    EXPECT_EQ(floorRec.summary(), (Names{"begin:box", "end:box"}));
    EXPECT_EQ(boxRec.summary(), (Names{"begin:floor", "end:floor"}));
}

TEST(PhysicsContacts, EachColliderOfACompoundBodyIsAPairDeliveredToItsObjectAndTheBody) {
    PhysicsTestWorld tw;
    auto& floorRec = tw.floor().addComponent<ContactRecorder>();
    GameObject& cart = tw.world.createObject("cart");
    cart.transform().setPosition(vec3(0, 1, 0));
    GameObject& left = cart.addChild("left");
    left.transform().setLocalPosition(vec3(-1, 0, 0));
    left.addComponent<BoxCollider>(vec3(0.5f));
    GameObject& right = cart.addChild("right");
    right.transform().setLocalPosition(vec3(1, 0, 0));
    right.addComponent<BoxCollider>(vec3(0.5f));
    // The root has no collider of its own. The body takes in the boxes of both children, which
    // were added before it.
    Rigidbody& body = cart.addComponent<Rigidbody>(2.0f);
    auto& cartRec = cart.addComponent<ContactRecorder>();
    auto& leftRec = left.addComponent<ContactRecorder>();
    tw.simulate(2);
    EXPECT_EQ(floorRec.summary(), (Names{"begin:left", "begin:right"}));
    ASSERT_EQ(floorRec.entries.size(), 2u);
    EXPECT_EQ(floorRec.entries[0].contact.otherRigidbody.get(), &body);
    EXPECT_EQ(floorRec.entries[1].contact.otherRigidbody.get(), &body);
    // The object with the body hears of both pairs, while the left child hears only of the pair
    // its own collider is in.
    EXPECT_EQ(cartRec.summary(), (Names{"begin:floor", "begin:floor"}));
    EXPECT_EQ(leftRec.summary(), (Names{"begin:floor"}));
    EXPECT_NEAR(left.transform().position().y, 0.25f, 0.02f) << "children move with the body";
    EXPECT_NEAR(right.transform().position().x, 1, 0.02f);
}

TEST(PhysicsContacts, DestroyedPartnerEndsTheContactForTheSurvivor) {
    PhysicsTestWorld tw;
    auto& floorRec = tw.floor().addComponent<ContactRecorder>();
    Rigidbody& box = tw.box("box", vec3(0, 0.6f, 0));
    tw.simulate(1);
    ASSERT_EQ(floorRec.summary(), (Names{"begin:box"}));
    tw.world.destroy(box.gameObject());
    tw.step();  // destroyed at the end of this frame
    // The end is delivered when the box object no longer exists, so the recorder finds no name for
    // it and logs <gone>.
    tw.steps(1);
    EXPECT_EQ(floorRec.summary(), (Names{"begin:box", "end:<gone>"}));
}

/// Destroys whatever it touches, adds a recorder to itself and turns its collider off: game
/// code may change the scene inside a contact handler.
struct Crusher : Component {
    // The count lives in the test, outside the component, and is raised through this pointer.
    int* calls;
    explicit Crusher(int* c) : calls(c) {}
    void onContactBegin(const ContactInfo& c) override {
        ++*calls;
        // The other object can already be gone when a contact is delivered, so other() may be
        // null.
        if (GameObject* o = c.other()) world().destroy(*o);
        gameObject().addComponent<ContactRecorder>();
        c.thisCollider->setEnabled(false);
    }
};

TEST(PhysicsContacts, HandlersMayDestroyAddAndDisableDuringDelivery) {
    PhysicsTestWorld tw;
    tw.floor();
    // Its top is at -0.5 + 0.5 = 0, level with the floor, so the falling box meets both at once.
    tw.staticBox("ledge", vec3(0, -0.5f, 0.2f), vec3(1));  // a second pair begins in the same step
    Rigidbody& box = tw.box("box", vec3(0, 1, 0));
    int calls = 0;
    box.gameObject().addComponent<Crusher>(&calls);
    tw.simulate(1);
    // Both pairs are delivered although the first call already turned the box's collider off:
    // events gathered in a step are not dropped by what a handler does.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tw.world.find("floor"), nullptr) << "the crusher destroyed the floor";
    EXPECT_EQ(tw.world.find("ledge"), nullptr);
    EXPECT_FALSE(box.gameObject().getComponent<BoxCollider>()->isSimulated());
    EXPECT_LT(box.transform().position().y, -1) << "without its collider the box falls on";
}

TEST(PhysicsTrigger, PelvisEnteringATriggerIsReportedOnceToBothSides) {
    PhysicsTestWorld tw;
    GameObject& sea = tw.staticBox("sea", vec3(0, -3, 0), vec3(10, 2, 10));
    sea.getComponent<BoxCollider>()->setTrigger(true);
    auto& seaRec = sea.addComponent<ContactRecorder>();
    GameObject& pelvis = tw.world.createObject("pelvis");
    pelvis.setLayer(PhysicsLayers::kPlayerPelvis);
    pelvis.transform().setPosition(vec3(0, 1, 0));
    pelvis.addComponent<CapsuleCollider>(0.1f, 0.4f);
    pelvis.addComponent<Rigidbody>();
    auto& pelvisRec = pelvis.addComponent<ContactRecorder>();
    Rigidbody& limb = tw.sphere("limb", vec3(2, 1, 0), 0.1f);
    limb.gameObject().setLayer(PhysicsLayers::kPlayer);
    // With no floor in this world the bodies fall about 11 m, in through the sea's top at -2 and
    // out through its bottom at -4. The logs below hold one entry for each body, so leaving the
    // trigger adds none.
    tw.simulate(1.5);

    EXPECT_EQ(seaRec.summary(), (Names{"trigger:pelvis", "trigger:limb"}));
    EXPECT_EQ(pelvisRec.summary(), (Names{"trigger:sea"}));
    ASSERT_FALSE(seaRec.entries.empty());
    // As with contacts, the details are told from the receiver's side: thisCollider is the sea's
    // and other() is the pelvis.
    const TriggerInfo& t = seaRec.entries[0].trigger;
    EXPECT_EQ(t.other()->layer(), PhysicsLayers::kPlayerPelvis);
    EXPECT_EQ(tw.physics.layers().name(t.other()->layer()), "PlayerPelvis");
    EXPECT_EQ(t.thisCollider.get(), sea.getComponent<BoxCollider>());
    EXPECT_EQ(t.otherRigidbody.get(), pelvis.getComponent<Rigidbody>());
    // Neither layer nor trigger overlap may produce a contact begin next to the trigger event.
    EXPECT_EQ(seaRec.count("begin"), 0) << "a trigger makes no contacts";
    EXPECT_LT(pelvis.transform().position().y, -2.5f) << "and does not stop what enters it";
}

TEST(PhysicsTrigger, KinematicBodyCarriedIntoATriggerIsReported) {
    PhysicsTestWorld tw;
    GameObject& goal = tw.staticBox("goal", vec3(3, 0, 0), vec3(1));
    goal.getComponent<BoxCollider>()->setTrigger(true);
    auto& rec = goal.addComponent<ContactRecorder>();
    Rigidbody& carried = tw.sphere("carried", vec3(0, 0, 0), 0.2f);
    carried.setKinematic(true);
    for (int i = 0; i < 30 && rec.entries.empty(); ++i) {
        // The goal's near face is at 2.5 and the sphere's radius is 0.2, so they meet around x =
        // 2.3, near i = 23. The 30 steps reach x = 2.9, well inside, and the loop ends at the
        // first event.
        carried.transform().setPosition(vec3(0.1f * i, 0, 0));
        tw.steps(1);
    }
    EXPECT_EQ(rec.summary(), (Names{"trigger:carried"}));
}

}  // namespace
}  // namespace tumble
