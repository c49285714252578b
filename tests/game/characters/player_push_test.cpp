#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

/// Velocity change the launch impulse gives the pelvis from a centre on the pelvis's own
/// (horizontal) axis, `gap` units past the end of its capsule, with gravity off so nothing
/// else moves it.
struct PelvisPush {
    vec3 change;
    bool wentLimp;
};

PelvisPush pushPelvis(float gap, float strength, bool limpFirst) {
    CharacterWorld tw;
    tw.physics.setGravity(vec3(0));
    PlayerObjCtrl& p = tw.spawn();
    tw.step(2);
    if (limpFirst) p.setRagdoll(true);
    Rigidbody& pelvis = *p.mainPelvis;
    const auto& capsule = *pelvis.gameObject().getComponent<CapsuleCollider>();
    const vec3 axis = pelvis.transform().rotation() * vec3(1, 0, 0);
    const vec3 centre = pelvis.transform().position() + axis * (capsule.height() / 2 + gap);
    const vec3 before = p.inRagdollMode() ? pelvis.velocity() : vec3(0);
    p.AddForceToPlayer(centre, strength);
    return {pelvis.velocity() - before, p.inRagdollMode() && !pelvis.isKinematic() && !p.animator->enabled()};
}

TEST(PlayerPush, VelocityChangeFadesFromTheCentreToNothingAtFourUnits) {
    struct Case {
        float gap, expected;
    };
    // 20 x (1 - gap / 4): the same for every body whatever its mass, along the line from the centre.
    for (Case c : {Case{0.5f, 17.5f}, Case{2, 10}, Case{3.8f, 1}, Case{4, 0}, Case{4.5f, 0}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        PelvisPush push = pushPelvis(c.gap, 20, true);
        EXPECT_NEAR(glm::length(push.change), c.expected, 0.05f);
        if (c.expected > 0) {
            EXPECT_NEAR(std::abs(push.change.x), c.expected, 0.05f) << "straight away from the centre: no lift";
            EXPECT_NEAR(push.change.y, 0, 0.05f);
        }
    }
}

TEST(PlayerPush, AnAnimatedCharacterGoesLimpFirstSoThePushMovesIt) {
    PelvisPush push = pushPelvis(0.5f, 20, false);
    EXPECT_TRUE(push.wentLimp);
    EXPECT_NEAR(glm::length(push.change), 17.5f, 0.3f) << "a kinematic body would have ignored the push";

    // Every body takes its share, the near ones more.
    CharacterWorld tw;
    PlayerObjCtrl& p = tw.spawn();
    tw.step(2);
    const vec3 centre = p.allRigidbody[1]->transform().position() + vec3(1, 0, 0);
    p.AddForceToPlayer(centre, 20);
    for (const Ref<Rigidbody>& rb : p.allRigidbody) {
        const vec3 away = rb->transform().position() - centre;
        EXPECT_GT(glm::dot(rb->velocity(), away), 0) << rb->gameObject().parent()->name();
    }
}

}  // namespace
}  // namespace tumble
