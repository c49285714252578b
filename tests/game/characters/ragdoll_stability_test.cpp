#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/game/characters/character_world.h"

namespace tumble {
namespace {

using test::CharacterWorld;

constexpr float kDropHeight = 8;
constexpr float kPlatformThickness = 0.2f;  // top at y = 0
constexpr float kStrongestPush = 20;        // the start cannon's strength

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A character dropped from 8 units over a thin static platform, thrown on the way by the
/// strongest push the stages use, from a centre 0.5 units off its pelvis.
struct ThrownCharacter : CharacterWorld {
    PlayerObjCtrl& player = spawn(vec3(0, kDropHeight, 0));

    explicit ThrownCharacter(vec3 pushFromPelvis) {
        // Wide and deep enough to catch the figure wherever the push sends it.
        staticBox("platform", vec3(0, -kPlatformThickness / 2, 0), vec3(120, kPlatformThickness, 120));
        step();
        player.AddForceToPlayer(player.mainPelvis->transform().position() + pushFromPelvis, kStrongestPush);
    }
};

TEST(RagdollStability, ThrownAndDroppedItLandsOnAThinPlatformStaysFiniteAndFallsAsleep) {
    struct Case {
        const char* name;
        vec3 push;
    };
    const Case cases[] = {
        {"from the side", {-0.5f, 0, 0}},
        {"from above the side: hardest into the platform", {-0.35f, 0.35f, 0}},
        {"from below the side: thrown up", {-0.35f, -0.35f, 0}},
        {"from straight above", {0, 0.5f, 0}},
        {"from the front", {0, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThrownCharacter tw(c.push);
        int steps = 0;
        float fastest = 0;
        for (; steps < 600 && !tw.player.mainPelvis->isSleeping(); ++steps) {
            tw.steps(1);
            for (const Ref<Rigidbody>& rb : tw.player.allRigidbody) {
                const vec3 p = rb->transform().position(), v = rb->velocity();
                ASSERT_TRUE(finite(p) && finite(v)) << rb->gameObject().parent()->name() << " at step " << steps;
                // A body's centre halfway into the slab is on its way through it.
                ASSERT_GT(p.y, -kPlatformThickness / 2) << rb->gameObject().parent()->name() << " at step " << steps;
                fastest = std::max(fastest, glm::length(v));
            }
        }
        EXPECT_GT(fastest, 15) << "the throw and the fall were hard";
        EXPECT_TRUE(tw.player.mainPelvis->isSleeping()) << "still awake after " << steps * 0.02f << " s";
        for (const Ref<Rigidbody>& rb : tw.player.allRigidbody)
            EXPECT_GT(rb->transform().position().y, 0) << rb->gameObject().parent()->name() << " rests on top";
    }
}

TEST(RagdollStability, TheSameThrowInFreshWorldsEndsBitIdentical) {
    auto run = [] {
        ThrownCharacter tw({-0.35f, 0.35f, 0.1f});
        tw.simulate(3);
        return tw.player.mainPelvis->transform().position();
    };
    const vec3 a = run(), b = run();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.x << " " << b.x;
    EXPECT_GT(std::abs(a.x), 1) << "the throw moved the figure";
}

}  // namespace
}  // namespace tumble
