/*
 * Checks self-moving platforms by comparing where they stand with a closed-form model of the
 * four-leg motion. The fixture builds each platform from a template and the tests step the physics
 * world; pattern() gives the expected coordinate at a time, and lagDistance() forgives the delay
 * with which a body follows. Body-driven kinds are read from the Rigidbody, the diagonal and
 * turning kinds from the platform child's transform. The tests that use the model take their zero
 * time after one step, because the motion begins on the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "game/mechanics/plat_auto_move_ctrl.h"
#include "tests/game/mechanics/mechanics_world.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

struct AutoMoveFixture : ::testing::Test {
    test::PhysicsTestWorld w;

    /// A self-moving platform as a stage template makes one: the component on an object
    /// under `parent`, a kinematic box body on the same object, and a "platform" child.
    /// `mirrorWhileBuilding` sends the mirror message inside the instantiation, as the stage
    /// controller of a mirrored stage does.
    PlatAutoMoveCtrl& make(AutoMoveType type, vec3 at, GameObject* parent = nullptr, bool reverse = false,
                           bool mirrorWhileBuilding = false, float distance = 0.5f) {
        // The settings are captured by value and `this` only for the world, so the builder does
        // not depend on the locals of make().
        auto tpl = makeTemplate("auto", [=, this](GameObject& root) {
            root.addComponent<BoxCollider>(vec3(1.6f, 0.3f, 1));
            auto& rb = root.addComponent<Rigidbody>();
            rb.setKinematic(true);
            GameObject& platform = root.addChild("platform");
            auto& c = root.addComponent<PlatAutoMoveCtrl>();
            c.autoMoveType = type;
            c.platform = platform.ref();
            c.rb = rb.refAs<Rigidbody>();
            c.reverse = reverse;
            c.moveDistance = distance;
            // Sent after the fields are filled in, so the message finds a complete component whose
            // `reverse` it can flip; sent any earlier, the assignment of `reverse` above would
            // overwrite the flip.
            if (mirrorWhileBuilding) w.world.sendMessage(root, "reversePlatform");
        });
        // The result is dereferenced without a null check: this relies on the builder having put
        // the component on the root itself, not on a child.
        return *w.world.instantiate(*tpl, parent, at).getComponent<PlatAutoMoveCtrl>();
    }
};

/// Where a four-leg pattern with centre c and first excursion a stands `t` seconds in:
/// out-cubic away from the centre, in-cubic back, 1 s a leg.
float pattern(double t, float c, float a) {
    // Keep t non-negative: fmod keeps the sign, so a time of -1 or less would give a negative leg
    // and index before the table. Example: t = 2.5 gives leg 2 and u 0.5, out is 1 - 0.125 =
    // 0.875, and the result is c - 0.875a.
    const double tt = std::fmod(t, 4.0);
    const int leg = static_cast<int>(tt);
    const double u = tt - leg, out = 1 - (1 - u) * (1 - u) * (1 - u), in = u * u * u;
    // Neighbouring legs meet without a jump: leg 0 ends at 1 where leg 1 begins, leg 1 ends at 0
    // where leg 2 begins, and leg 3 ends at 0, ready for the next cycle.
    const double k[] = {out, 1 - in, -out, -(1 - in)};
    return c + a * static_cast<float>(k[leg]);
}

/// How far `got` is from the pattern at the closest moment between `t - maxLag` and `t`.
float lagDistance(float got, double t, float c, float a, double maxLag) {
    float best = 1e9f;
    // The 1e-9 keeps rounding from dropping the last sample. With an excursion of 0.5 the fastest
    // speed is 1.5 units per second, so 0.5 ms between samples is at most 0.00075 units, below the
    // 2e-3 the caller tolerates.
    for (double lag = 0; lag <= maxLag + 1e-9; lag += 0.0005)
        best = std::min(best, std::abs(got - pattern(t - lag, c, a)));
    return best;
}

TEST_F(AutoMoveFixture, VerticalAndHorizontalLegsDriveTheBodyThroughTheCentreEveryFourSeconds) {
    // `axis` indexes the position vector, 0 for x and 1 for y, and `sign` is the direction of the
    // first excursion.
    struct Row {
        AutoMoveType type;
        bool reverse;
        int axis;
        float sign;
    } rows[] = {{AutoMoveType::MoveVertical, false, 1, 1},
                {AutoMoveType::MoveVertical, true, 1, -1},
                {AutoMoveType::MoveHorizontal, false, 0, 1},
                {AutoMoveType::MoveHorizontal, true, 0, -1}};
    // Platforms stand 3 apart; being 1.6 wide and swinging 0.5 either way, they cannot touch each
    // other.
    auto placeOf = [](int i) { return vec3(0.7f + 3 * i, 1.2f, 0.1f); };
    std::vector<PlatAutoMoveCtrl*> made;
    for (int i = 0; i < 4; ++i) made.push_back(&make(rows[i].type, placeOf(i), nullptr, rows[i].reverse));
    w.step();  // the patterns start on the first frame
    const double t0 = w.now();
    // The times must rise, since the world only steps forward. The 1e-6 avoids an extra frame when
    // the clock lands a hair short. 5.0 and 6.5 fall in the second cycle and repeat the places of
    // 1.0 and 2.5.
    for (double t : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.5}) {
        while (w.now() < t0 + t - 1e-6) w.step();
        for (int i = 0; i < 4; ++i) {
            const Row& r = rows[i];
            const float got = made[i]->rb->position()[r.axis];
            // The body takes the commanded place at the next physics step: up to two frames late.
            EXPECT_LT(lagDistance(got, w.now() - t0, placeOf(i)[r.axis], r.sign * 0.5f, 2.0 / 60), 2e-3f)
                << (r.axis ? "vertical" : "horizontal") << (r.reverse ? " reversed" : "") << " at " << t
                << " s: " << got;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const vec3 now = made[i]->rb->position(), at = placeOf(i);
        // Maps x to y and y to x, so each row checks the coordinate its pattern must leave alone.
        const int other = 1 - rows[i].axis;
        EXPECT_NEAR(now[other], at[other], 1e-4f) << "row " << i << ": the other axis stays";
        EXPECT_NEAR(now.z, at.z, 1e-4f) << "row " << i;
    }
    // Checks the model itself, so that a wrong pattern() cannot quietly agree with a wrong
    // platform.
    EXPECT_NEAR(pattern(0.5, 0, 0.5f), 0.5f * 0.875f, 1e-6f) << "rising, slowing";
    // Row 2 is the first horizontal one: 0.7 + 3 * 2 = 6.70.
    EXPECT_TRUE(w.log.contains("pos:(6.70, 1.20, 0.10)")) << "the horizontal pattern logs where it starts";
}

TEST_F(AutoMoveFixture, AKinematicCarrierTakesItsRiderAlong) {
    w.floor();
    PlatAutoMoveCtrl& p = make(AutoMoveType::MoveHorizontal, vec3(0, 1, 0));
    // The platform's top is at 1.15 and the rider's underside at 1.16, so it starts just clear of
    // the surface and settles on it instead of starting in overlap.
    Rigidbody& rider = w.box("rider", vec3(0, 1.16f + 0.2f, 0), vec3(0.4f), 1);
    // At 0.9 s the first leg has covered 1 - 0.1³ = 0.999 of its 0.5 units, so 0.45 leaves room
    // for the body's lag.
    w.simulate(0.9);
    EXPECT_GT(p.rb->position().x, 0.45f);
    EXPECT_GT(rider.position().x, 0.3f) << "friction carries what lies on the platform";
    EXPECT_GT(rider.position().y, 1.2f) << "and it stays on top";
}

TEST_F(AutoMoveFixture, DiagonalsMoveThePlatformLocally) {
    struct Row {
        AutoMoveType type;
        bool reverse;
        vec2 firstEnd;
    } rows[] = {{AutoMoveType::MoveSlash, false, {0.5f, 0.5f}},
                {AutoMoveType::MoveSlash, true, {-0.5f, -0.5f}},
                {AutoMoveType::MoveBackSlash, false, {-0.5f, 0.5f}},
                {AutoMoveType::MoveBackSlash, true, {0.5f, -0.5f}}};
    GameObject& holder = w.world.createObject("holder");
    holder.transform().setLocalScale(vec3(-1, 1, 1));  // local coordinates, whatever the parent
    std::vector<Transform*> platforms;
    for (int i = 0; i < 4; ++i)
        platforms.push_back(&make(rows[i].type, vec3(3 * i, 2, 0), &holder, rows[i].reverse).platform->transform());
    w.step();  // the patterns start on the first frame
    const double t0 = w.now();
    for (double t : {0.5, 1.0, 2.0, 3.0, 4.0, 5.0}) {
        while (w.now() < t0 + t - 1e-6) w.step();
        for (int i = 0; i < 4; ++i) {
            const Row& r = rows[i];
            // Compared with the model at the present moment, without lagDistance(): the child's
            // transform shows the new place in the same frame, unlike a body waiting for a physics
            // step.
            const vec3 got = platforms[i]->localPosition();
            const double at = w.now() - t0;
            const std::string what = std::string(r.type == AutoMoveType::MoveSlash ? "slash" : "backslash") +
                                     (r.reverse ? " reversed" : "") + " at " + std::to_string(t) + " s";
            EXPECT_NEAR(got.x, pattern(at, 0, r.firstEnd.x), 1e-3f) << what;
            EXPECT_NEAR(got.y, pattern(at, 0, r.firstEnd.y), 1e-3f) << what;
            EXPECT_EQ(got.z, 0) << what;
        }
    }
}

TEST_F(AutoMoveFixture, TheMirrorMessageWhileBuildingGivesTheMirrorImageOfAHorizontalPattern) {
    GameObject& plain = w.world.createObject("platforms");
    GameObject& mirrored = w.world.createObject("platforms_mirrored");
    mirrored.transform().setLocalScale(vec3(-1, 1, 1));
    PlatAutoMoveCtrl& a = make(AutoMoveType::MoveHorizontal, vec3(0.8f, 1, 0), &plain);
    // The place is in world space, so b starts at -0.8 although its parent is mirrored. When a
    // heads for 1.3, b must head for -1.3, which takes the reversed pattern.
    PlatAutoMoveCtrl& b = make(AutoMoveType::MoveHorizontal, vec3(-0.8f, 1, 0), &mirrored, false, true);
    EXPECT_TRUE(b.reverse);
    for (int i = 0; i < 200; ++i) {
        w.step();
        ASSERT_NEAR(b.rb->position().x, -a.rb->position().x, 1e-4f) << "frame " << i;
    }
    // This count must come before the vertical platform below is made, as that one adds a pattern
    // of its own.
    EXPECT_EQ(w.world.tweens().activeCount(), 2u) << "one pattern each: the restart replaced the first";

    PlatAutoMoveCtrl& v = make(AutoMoveType::MoveVertical, vec3(0, 1, 0), &mirrored, false, true);
    // At 1.05 s the platform has just turned at 1 - 0.5 = 0.5. The way back starts slowly, so the
    // extra time and the lag stay well inside the 0.01 tolerance.
    w.simulate(1.05);
    EXPECT_NEAR(v.rb->position().y, 0.5f, 0.01f) << "a mirrored vertical pattern starts downward";
}

TEST_F(AutoMoveFixture, RotateTurnsAboutWorldZAndZeroDistanceStandsStill) {
    PlatAutoMoveCtrl& cw = make(AutoMoveType::Rotate, vec3(0));
    PlatAutoMoveCtrl& ccw = make(AutoMoveType::Rotate, vec3(2, 0, 0), nullptr, true);
    PlatAutoMoveCtrl& still = make(AutoMoveType::MoveVertical, vec3(-2, 1, 0), nullptr, false, false, 0);
    w.simulate(4.5);  // a quarter of the 18 s turn at 20 degrees per second
    // Without `reverse` the angle falls: -90 reads as 270. angleDiff() also keeps 359.9 and 0
    // close together in the full-turn check below.
    EXPECT_NEAR(test::angleDiff(cw.platform->transform().eulerAngles().z, 270), 0, 0.5f);
    EXPECT_NEAR(test::angleDiff(ccw.platform->transform().eulerAngles().z, 90), 0, 0.5f);
    w.simulate(13.5);
    EXPECT_NEAR(test::angleDiff(cw.platform->transform().eulerAngles().z, 0), 0, 0.5f) << "a full turn in 18 s";
    EXPECT_NEAR(still.rb->position().y, 1, 1e-5f);
    // A zero distance does not count as stopped: the platform reports moving while its position
    // stays put.
    EXPECT_TRUE(still.IsMoving());
}

}  // namespace
}  // namespace tumble
