#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_layers.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/character_builder.h"
#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

float fastest(const PlayerObjCtrl& p) {
    float v = 0;
    for (const Ref<Rigidbody>& rb : p.allRigidbody) v = std::max(v, glm::length(rb->velocity()));
    return v;
}

/// What a pointer ray along +z (the camera's view) through `at` would tap: the object of the
/// nearest tap receiver above the collider it hits, or nullptr.
GameObject* tapped(PhysicsWorld& physics, vec3 at) {
    auto hit = physics.raycast(at - vec3(0, 0, 5), vec3(0, 0, 1), 10, kAllLayers, QueryTriggers::Ignore);
    for (GameObject* o = hit ? hit->object : nullptr; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (o->component(i).receivesTaps()) return o;
    return nullptr;
}

TEST(PlayerMode, FreshCloneStandsAnimatedAndIsTappableInBothModes) {
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn(vec3(1, 2, 0));
    tw.step(3);
    for (const auto& line : tw.log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    ASSERT_EQ(p.allRigidbody.size(), 11u);
    ASSERT_EQ(p.allCollider.size(), 11u);
    ASSERT_TRUE(p.animator && p.outerRB && p.mainPelvis && p.fukidashi && p.tapCollider);
    EXPECT_TRUE(p.animator->enabled());
    EXPECT_FALSE(p.inRagdollMode());
    EXPECT_EQ(p.allRigidbody.front(), p.mainPelvis);
    for (const Ref<Rigidbody>& rb : p.allRigidbody) {
        EXPECT_TRUE(rb->isKinematic());
        const int want = rb == p.mainPelvis ? PhysicsLayers::kPlayerPelvis : PhysicsLayers::kPlayer;
        EXPECT_EQ(rb->gameObject().layer(), want) << rb->gameObject().parent()->name();
    }
    for (const Ref<Collider>& c : p.allCollider) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(p.fukidashi->activeSelf()) << "the balloon waits for the stage to show it";

    // Standing, a tap anywhere on the figure lands on the tap area; the area pushes nothing.
    const vec3 chest = p.allRigidbody[1]->transform().position();
    EXPECT_EQ(tapped(tw.physics, chest), &p.gameObject());
    EXPECT_EQ(tapped(tw.physics, p.transform().position() + vec3(0, 0.1f, 0)), &p.gameObject()) << "the feet";
    const int tapLayer = p.tapCollider->gameObject().layer();
    EXPECT_EQ(tw.physics.layers().name(tapLayer), kPlayerTapLayer);
    EXPECT_EQ(tw.physics.layers().collisionMask(tapLayer), 0u);

    // Limp, the tap area is off and the limbs themselves take the tap.
    p.setRagdoll(true);
    EXPECT_FALSE(p.tapCollider->enabled());
    auto hit = tw.physics.raycast(chest - vec3(0, 0, 5), vec3(0, 0, 1), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, p.allRigidbody[1].get()) << hit->object->name();
    EXPECT_EQ(tapped(tw.physics, chest), &p.gameObject());
}

TEST(PlayerMode, TapLogsAndAsksTheStageToStartEveryTime) {
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    p.onPointerClick({});
    p.setRagdoll(true);
    p.onPointerClick({});  // the stage decides what a tap on a running stage means
    EXPECT_EQ(tw.stage.starts, 2);
    EXPECT_EQ(tw.log.count("Player Clicked"), 2);
}

TEST(PlayerMode, RagdollModeStartsFromTheAnimatedPoseWithoutABurst) {
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    tw.simulate(1.3);  // mid-sway of the idle breathing
    std::vector<vec3> before;
    for (const Ref<Rigidbody>& rb : p.allRigidbody) before.push_back(rb->transform().position());

    p.setRagdoll(true);
    EXPECT_FALSE(p.animator->enabled());
    for (const Ref<Rigidbody>& rb : p.allRigidbody) EXPECT_FALSE(rb->isKinematic());
    for (const Ref<Collider>& c : p.allCollider) EXPECT_TRUE(c->enabled());
    tw.steps(1);
    // One step of free fall is 0.2 m/s; a joint frame mismatch or overlapping limbs kick at 1 m/s and more.
    EXPECT_LT(fastest(p), 0.4f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::length(p.allRigidbody[i]->transform().position() - before[i]), 0.01f)
            << p.allRigidbody[i]->gameObject().parent()->name();
}

TEST(PlayerMode, AnimatedModeTakesOverWhereTheRagdollLies) {
    CharacterWorld tw;
    tw.floor();
    PlayerObjCtrl& p = tw.spawn(vec3(0, 1, 0), eulerDegrees(0, 30, 0));
    tw.step();
    p.AddForceToPlayer(vec3(-0.4f, 1.3f, 0), 6);
    tw.simulate(5);
    ASSERT_TRUE(p.mainPelvis->isSleeping());
    const vec3 pelvis = p.mainPelvis->transform().position();
    ASSERT_GT(glm::length(vec3(pelvis.x, 0, pelvis.z)), 0.5f) << "the push moved the figure away from its start";
    const quat rootRotation = p.transform().rotation();
    std::vector<vec3> lying;
    for (const Ref<Rigidbody>& rb : p.allRigidbody) lying.push_back(rb->transform().position());

    p.setRagdoll(false);
    EXPECT_EQ(p.transform().position(), pelvis);
    EXPECT_EQ(p.transform().rotation(), rootRotation);
    EXPECT_TRUE(p.animator->enabled());
    EXPECT_TRUE(p.tapCollider->enabled());
    for (const Ref<Collider>& c : p.allCollider) EXPECT_FALSE(c->enabled());
    // Nothing of the figure moved with the root, beyond what a joint had stretched.
    for (size_t i = 0; i < lying.size(); ++i)
        EXPECT_LT(glm::length(p.allRigidbody[i]->transform().position() - lying[i]), 0.01f)
            << p.allRigidbody[i]->gameObject().parent()->name();
    tw.step();
    EXPECT_LT(glm::length(p.mainPelvis->transform().position() - pelvis), 0.05f)
        << "the animator blends out of the lying pose";

    // It gets up where it lay, and goes limp again from there without a kick.
    p.animStandUp();
    tw.simulate(2);
    EXPECT_EQ(p.animator->currentStateName(), "idle");
    const vec3 standing = p.mainPelvis->transform().position();
    EXPECT_NEAR(standing.x, pelvis.x, 0.05f);
    EXPECT_NEAR(standing.z, pelvis.z, 0.05f);
    EXPECT_GT(standing.y, pelvis.y + 0.25f);
    for (const Ref<Rigidbody>& rb : p.allRigidbody) EXPECT_TRUE(rb->isKinematic());
    p.setRagdoll(true);
    tw.steps(1);
    EXPECT_LT(fastest(p), 0.4f);
}

}  // namespace
}  // namespace tumble
