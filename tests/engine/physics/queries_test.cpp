/*
 * Exercises the two spatial queries of the physics world, raycast and overlapSphere. The tests
 * cover filtering by layer mask and trigger setting, the contents of a hit, shapes under scaled
 * and mirrored transforms, and the order and uniqueness of overlap results. Apart from the pelvis
 * test no simulation step is run, so changes to colliders, layers and transforms have to be
 * visible to the very next query. The raycast tests on filtering and on changes share the Lineup
 * scene, whose objects stand one behind another on the ray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

// Used as a ray length, this means no limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

/// Along the view axis from a camera at z = -10: a trigger zone at z = -2, a movable box at
/// z = 0 and a wall at z = 3, each 1 unit deep.
struct Lineup : PhysicsTestWorld {
    // Members are initialised in the order they are declared, after the base class. The layers and
    // boxes below need `physics` and the world from that base to exist already.
    int movable = physics.layers().add("Movable");
    int zone = physics.layers().add("Zone");
    GameObject& trigger = staticBox("zone", vec3(0, 0, -2), vec3(1));
    GameObject& box = staticBox("box", vec3(0, 0, 0), vec3(1));
    GameObject& wall = staticBox("wall", vec3(0, 0, 3), vec3(4, 4, 1));
    // The wall is left on the default layer, so each of the three objects can be picked out by a
    // mask of its own.
    Lineup() {
        trigger.getComponent<BoxCollider>()->setTrigger(true);
        trigger.setLayer(zone);
        box.setLayer(movable);
    }
    // Casts from z = -10 towards +z. The front faces lie at distances 7.5 for the zone, 9.5 for
    // the box and 12.5 for the wall, so the name returned tells which was the nearest one allowed.
    std::string hitName(LayerMask mask, QueryTriggers t = QueryTriggers::Hit, float maxDistance = kInf) {
        auto hit = physics.raycast(vec3(0, 0, -10), vec3(0, 0, 1), maxDistance, mask, t);
        return hit ? hit->object->name() : "none";
    }
};

TEST(PhysicsRaycast, NearestAllowedColliderByMaskTriggersAndLength) {
    Lineup w;
    LayerMask def = PhysicsLayers::bit(PhysicsLayers::kDefault);
    LayerMask mov = PhysicsLayers::bit(w.movable);
    // The zone is missed for two different reasons: QueryTriggers::Ignore skips it as a trigger,
    // and a mask without its layer skips it even when triggers may be hit. An empty mask allows
    // nothing.
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;
    } cases[] = {
        {kAllLayers, QueryTriggers::Hit, kInf, "zone"},
        {kAllLayers, QueryTriggers::Ignore, kInf, "box"},
        {mov | def, QueryTriggers::Hit, kInf, "box"},
        {def, QueryTriggers::Hit, kInf, "wall"},
        {def, QueryTriggers::Hit, 12.4f, "none"},  // the wall's face is 12.5 away
        {def, QueryTriggers::Hit, 12.6f, "wall"},
        {0, QueryTriggers::Hit, kInf, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.hitName(c.mask, c.triggers, c.maxDistance), c.expected)
            << "mask " << c.mask << " maxDistance " << c.maxDistance;
}

TEST(PhysicsRaycast, ReportsPointNormalDistanceAndBody) {
    PhysicsTestWorld tw;
    Rigidbody& body = tw.box("crate", vec3(2, 1, 0), vec3(1, 2, 1));
    body.setUseGravity(false);
    auto hit = tw.physics.raycast(vec3(2, 1.5f, -10), vec3(0, 0, 3));  // direction need not be unit
    // The checks below dereference the hit, so the test has to stop here if there is none.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &body.gameObject());
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_EQ(hit->collider, body.gameObject().getComponent<BoxCollider>());
    // The crate's front face is at z = -0.5, so the distance from z = -10 is 9.5. It is measured
    // in world units and not in multiples of the direction, which would give about 3.17.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    // The normal points out of the face, back towards the start of the ray.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(tw.physics.raycast(vec3(2, 1, -10), vec3(0)));  // no direction, no hit
    EXPECT_FALSE(tw.physics.raycast(vec3(2, 1, 0), vec3(0, 0, 1))) << "a ray starting inside does not hit";
}

TEST(PhysicsRaycast, DisabledColliderMovedObjectAndLayerChangeTakeEffect) {
    Lineup w;
    LayerMask mov = PhysicsLayers::bit(w.movable);
    BoxCollider& c = *w.box.getComponent<BoxCollider>();
    c.setEnabled(false);
    EXPECT_EQ(w.hitName(mov), "none");
    // With the box disabled the ray passes through to the wall, so the collider blocks nothing
    // while it is off.
    EXPECT_EQ(w.hitName(kAllLayers, QueryTriggers::Ignore), "wall");
    c.setEnabled(true);
    EXPECT_EQ(w.hitName(mov), "box");

    w.box.transform().setPosition(vec3(1.5f, 0, 0));  // a static collider follows its transform
    // The box now covers x from 1 to 2, and the ray runs along x = 0. The cast at x = 1.5 then
    // shows that it moved and did not just vanish.
    EXPECT_EQ(w.hitName(mov), "none");
    auto hit = w.physics.raycast(vec3(1.5f, 0, -10), vec3(0, 0, 1), kInf, mov);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "box");

    w.wall.setLayer(w.movable);
    // The wall was the last object on the default layer. With the box moved aside, the wall is
    // also the first Movable thing on the ray.
    EXPECT_EQ(w.hitName(PhysicsLayers::bit(PhysicsLayers::kDefault)), "none");
    EXPECT_EQ(w.hitName(mov), "wall");
}

TEST(PhysicsRaycast, ScaledAndMirroredShapes) {
    PhysicsTestWorld tw;
    GameObject& stage = tw.world.createObject("stage");
    stage.transform().setLocalScale(vec3(-1, 1, 1));  // a mirrored stage
    GameObject& wedge = stage.addChild("wedge");
    wedge.transform().setLocalPosition(vec3(0, 0, 0));
    // A wedge that reaches out to x = +1 only at its bottom.
    wedge.addComponent<ConvexHullCollider>(std::vector<vec3>{
        {-0.2f, 0, -0.5f}, {-0.2f, 0, 0.5f}, {1, 0, -0.5f}, {1, 0, 0.5f}, {-0.2f, 1, -0.5f}, {-0.2f, 1, 0.5f}});
    // Drops a ray from y = 5 at the given x, so the y of the hit is the height of the surface
    // there.
    auto down = [&](float x) { return tw.physics.raycast(vec3(x, 5, 0), vec3(0, -1, 0)); };
    EXPECT_FALSE(down(0.7f)) << "mirrored: the wedge points to -x";
    ASSERT_TRUE(down(-0.7f));
    // The slope runs from height 1 at x = -0.2 to 0 at x = 1. At 0.7 it is (1 - 0.7) / 1.2 = 0.25,
    // and the mirror moves that point to x = -0.7.
    EXPECT_NEAR(down(-0.7f)->point.y, 0.25f, 0.03f);

    GameObject& post = tw.staticBox("post", vec3(3, 0, 0), vec3(1));
    // The scale is set after the collider was made. A height of 1 times 4, centred on y = 0, puts
    // the top at y = 2.
    post.transform().setLocalScale(vec3(1, 4, 1));
    ASSERT_TRUE(down(3));
    EXPECT_NEAR(down(3)->point.y, 2.0f, 1e-3f) << "the shape takes the object's scale";
}

TEST(PhysicsOverlap, SmallSphereFindsTriggerAndSolidOnceEach) {
    PhysicsTestWorld tw;
    // Spans y from -0.5 to 1.5, so the probe lies wholly inside it and touches none of its faces.
    // Being contained has to count as overlap.
    GameObject& goal = tw.staticBox("goal", vec3(0, 0.5f, 0), vec3(2, 2, 2));
    goal.getComponent<BoxCollider>()->setTrigger(true);
    // A two-triangle floor meeting under the probe: the probe touches both triangles.
    GameObject& floor = tw.world.createObject("floor");
    // The two triangles share the edge between vertices 0 and 2, which passes through the origin
    // right below the probe.
    floor.addComponent<MeshCollider>(std::vector<vec3>{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}},
                                     std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    tw.staticBox("far", vec3(5, 0, 0), vec3(1));
    // Covers z from 0.07 to 0.17, which the probe reaches with its radius of 0.1. Only being
    // disabled keeps it out of the first results.
    GameObject& off = tw.staticBox("off", vec3(0, 0.05f, 0.12f), vec3(0.1f));
    off.getComponent<BoxCollider>()->setEnabled(false);
    int ghosts = tw.physics.layers().add("Ghost");
    GameObject& ghost = tw.staticBox("ghost", vec3(0, 0.05f, 0), vec3(0.1f));
    ghost.setLayer(ghosts);

    // Keeps the order and any repeats of the query, so the comparisons below check both. A floor
    // reported once per triangle would appear twice.
    auto names = [&](LayerMask mask) {
        std::vector<std::string> out;
        for (Collider* c : tw.physics.overlapSphere(vec3(0, 0.05f, 0), 0.1f, mask)) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(kAllLayers), (std::vector<std::string>{"goal", "floor", "ghost"}));
    EXPECT_EQ(names(PhysicsLayers::bit(PhysicsLayers::kDefault)), (std::vector<std::string>{"goal", "floor"}));
    off.getComponent<BoxCollider>()->setEnabled(true);  // re-entering puts it last
    EXPECT_EQ(names(kAllLayers), (std::vector<std::string>{"goal", "floor", "ghost", "off"}));
    EXPECT_TRUE(tw.physics.overlapSphere(vec3(0, 3, 0), 0.1f).empty()) << "above the goal, nothing";
}

TEST(PhysicsOverlap, FindsTheGoalAroundAPelvisBody) {
    PhysicsTestWorld tw;
    GameObject& goal = tw.staticBox("goal", vec3(0, 1, 0), vec3(3, 2, 3));
    goal.getComponent<BoxCollider>()->setTrigger(true);
    tw.floor();
    Rigidbody& pelvis = tw.sphere("pelvis", vec3(0.5f, 1.5f, 0), 0.12f);
    pelvis.gameObject().setLayer(PhysicsLayers::kPlayerPelvis);
    // The pelvis starts inside the goal and drops to the floor in about half a second. It comes to
    // rest with its centre near y = 0.12, still within the goal's height of 0 to 2.
    tw.simulate(1);
    auto found = tw.physics.overlapSphere(pelvis.transform().position(), 0.1f, kAllLayers);
    // Looks for single objects because the test makes no claim about what else the probe finds,
    // such as the floor.
    auto has = [&](GameObject& o) {
        for (Collider* c : found)
            if (&c->gameObject() == &o) return true;
        return false;
    };
    EXPECT_TRUE(has(goal)) << "the trigger does not stop the pelvis and is found around it";
    EXPECT_TRUE(has(pelvis.gameObject()));
}

}  // namespace
}  // namespace tumble
