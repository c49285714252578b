/*
 * Checks how a bouncy object answers contacts: which hits count, which start a scale tween, and
 * how long one hit shuts out the next. Two tests hand contacts straight to the controller and
 * advance time themselves, so the gaps between hits are known; the last lets the physics deliver a
 * real contact. The log line counts accepted hits while the tween manager shows a running punch,
 * so a hit that is logged but throws nothing can be told apart.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"
#include "engine/tween/tween_manager.h"
#include "game/mechanics/bouncy_obj_ctrl.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

struct BouncyFixture : ::testing::Test {
    // Must stay the first member: the initialisers below create their objects in it, in
    // declaration order.
    test::PhysicsTestWorld w;
    BouncyObjCtrl& bouncy = makeBouncy();
    GameObject& limb = w.world.createObject("arm");
    GameObject& pelvis = w.world.createObject("pelvis");
    GameObject& crate = w.world.createObject("crate");

    BouncyFixture() {
        limb.setLayer(PhysicsLayers::kPlayer);
        pelvis.setLayer(PhysicsLayers::kPlayerPelvis);
    }
    BouncyObjCtrl& makeBouncy() {
        GameObject& o = w.world.createObject("bouncy");
        // A scale other than 1 tells a return to the rest scale from a reset to 1.
        o.transform().setLocalScale(vec3(1.5f));
        return o.addComponent<BouncyObjCtrl>();
    }
    void hit(GameObject& by) {
        ContactInfo c;
        c.otherObject = by.ref();
        bouncy.onContactBegin(c);
    }
    bool punching() const { return w.world.tweens().isTweening(bouncy.gameObject()); }
    int bounces() const { return w.log.count("bouncy!!"); }
};

TEST_F(BouncyFixture, CharacterHitsWithin400msMakeOnePunchAndLaterOnesAnother) {
    hit(limb);
    EXPECT_EQ(bounces(), 1);
    EXPECT_TRUE(punching());
    w.simulate(0.1);
    EXPECT_NE(bouncy.transform().localScale(), vec3(1.5f)) << "the scale swings";
    hit(pelvis);
    EXPECT_EQ(bounces(), 1) << "dropped inside the window";
    EXPECT_EQ(w.world.tweens().activeCount(), 1u);
    w.simulate(0.4);  // 0.5 s after the first hit; the first punch has settled
    EXPECT_FALSE(punching());
    EXPECT_EQ(bouncy.transform().localScale(), vec3(1.5f)) << "back to its rest scale";
    hit(pelvis);
    EXPECT_EQ(bounces(), 2);
    EXPECT_TRUE(punching());
}

TEST_F(BouncyFixture, AnyOtherHitIsLoggedOpensTheWindowAndThrowsNothing) {
    hit(crate);
    EXPECT_EQ(bounces(), 1);
    EXPECT_FALSE(punching());
    w.simulate(0.2);
    hit(limb);
    EXPECT_EQ(bounces(), 1) << "the crate's hit opened the window";
    EXPECT_FALSE(punching());
    // Now 0.45 s after the crate's hit but only 0.25 s after the dropped one: a dropped hit must
    // not prolong the window.
    w.simulate(0.25);
    hit(limb);
    EXPECT_EQ(bounces(), 2);
    EXPECT_TRUE(punching());
}

TEST_F(BouncyFixture, RealContactsReachTheStream) {
    GameObject& o = bouncy.gameObject();
    o.addComponent<SphereCollider>(0.5f);
    Rigidbody& ball = w.sphere("ball", vec3(0, 3, 0), 0.2f);
    ball.gameObject().setLayer(PhysicsLayers::kPlayerPelvis);
    w.simulate(1.0);
    EXPECT_GE(bounces(), 1);
}

}  // namespace
}  // namespace tumble
