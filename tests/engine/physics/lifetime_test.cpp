/*
 * Checks what stays in the simulation when physics components are disabled, destroyed, deactivated
 * or given bad values. The tests change objects between stretches of simulation and then look at
 * the result through isSimulated, ray and overlap queries, and the recorded log. A joint depends
 * on both of its bodies, and a collider can outlive the body beside it, so the order of the
 * destroy calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

TEST(PhysicsLifetime, JointFollowsItsBodiesInAndOutOfTheSimulation) {
    PhysicsTestWorld tw;
    GameObject& anchorObj = tw.world.createObject("anchor");
    anchorObj.transform().setPosition(vec3(0, 5, 0));
    anchorObj.addComponent<SphereCollider>(0.1f);
    Rigidbody& anchor = anchorObj.addComponent<Rigidbody>();
    anchor.setKinematic(true);
    Rigidbody& bob = tw.sphere("bob", vec3(1, 5, 0), 0.1f);
    auto& hinge = bob.gameObject().addComponent<HingeJoint>();
    hinge.setConnectedBody(&anchor);
    // In the bob's own space this is 1 unit towards -x. With the bob at (1, 5, 0) the pivot falls
    // on the anchor's centre at (0, 5, 0), which is why the tests below expect a distance of 1.
    hinge.setAnchor(vec3(-1, 0, 0));
    hinge.setAxes(vec3(0, 0, 1), vec3(1, 0, 0));
    tw.simulate(1);
    EXPECT_TRUE(hinge.isSimulated());
    EXPECT_NEAR(glm::length(bob.transform().position() - vec3(0, 5, 0)), 1, 0.02f) << "swings on its hinge";

    anchor.setEnabled(false);
    EXPECT_FALSE(hinge.isSimulated()) << "no partner, no constraint";
    // Free fall covers about 11 m in 1.5 s. A bob still held by the hinge could not get below y =
    // 4.
    tw.simulate(1.5);
    EXPECT_LT(bob.transform().position().y, 3) << "the bob falls free";
    bob.transform().setPosition(vec3(1, 5, 0));
    // Clears the speed gained in the fall, which could otherwise tear at the hinge when the anchor
    // returns.
    bob.setVelocity(vec3(0));

    anchor.setEnabled(true);
    EXPECT_TRUE(hinge.isSimulated()) << "back with its original frames";
    tw.simulate(0.5);
    EXPECT_NEAR(glm::length(bob.transform().position() - vec3(0, 5, 0)), 1, 0.02f);
    tw.world.destroy(anchorObj);
    tw.simulate(0.5);
    // Unlike the disabled anchor above, this one will not come back, so the hinge has to stay out
    // of the simulation for good.
    EXPECT_FALSE(hinge.isSimulated()) << "a destroyed partner does not turn it into a joint to the world";
    tw.world.destroy(bob.gameObject());
    tw.step();
}

TEST(PhysicsLifetime, ObjectsDestroyedInAnyOrderLeaveNothingBehind) {
    PhysicsTestWorld tw;
    GameObject& root = tw.world.createObject("stage");
    for (int i = 0; i < 6; ++i) {
        GameObject& o = root.addChild("o" + std::to_string(i));
        o.transform().setLocalPosition(vec3(0.3f * i, 0.6f * i, 0));
        o.addComponent<BoxCollider>(vec3(0.5f));
        // Objects 1, 2, 4 and 5 get a body, while 0 and 3 stay static colliders.
        if (i % 3 != 0) o.addComponent<Rigidbody>();
        // Child 2 already exists when i is 4, and it has a body because 2 % 3 is not 0.
        if (i == 4) o.addComponent<HingeJoint>().setConnectedBody(root.child(2).getComponent<Rigidbody>());
    }
    tw.staticBox("floor", vec3(0, -1, 0), vec3(10, 1, 10));
    tw.simulate(0.5);
    // This body is the one that o4's hinge is connected to, so the joint loses its partner while
    // its own object lives on.
    tw.world.destroy(*root.child(2).getComponent<Rigidbody>());  // a component alone
    // Removing child 3 leaves the indices below it alone, so child(2) still means o2 in the query
    // that follows.
    tw.world.destroy(root.child(3));
    tw.simulate(0.2);
    EXPECT_EQ(tw.physics.overlapSphere(root.child(2).transform().position(), 0.1f).size(), 1u)
        << "o2's collider stayed, static now";
    tw.world.destroy(root);
    tw.simulate(0.2);
    // The floor's top is at y = -0.5, well inside the radius of 5. A collider left over from the
    // stage would raise the count.
    EXPECT_EQ(tw.physics.overlapSphere(vec3(0, 1, 0), 5).size(), 1u) << "only the floor is left";
    // Objects left at the end are torn down with the world (checked by the sanitizers).
    tw.box("left", vec3(0, 3, 0));
}

TEST(PhysicsLifetime, InactiveObjectLeavesAndReturns) {
    PhysicsTestWorld tw;
    tw.floor();
    Rigidbody& box = tw.box("box", vec3(0, 2, 0));
    box.gameObject().setActive(false);
    tw.simulate(1);
    EXPECT_FALSE(box.isSimulated());
    // The ray ends at y = 1.5, above the floor, so it could only hit a box still standing at its
    // start height, whose top is at 2.5.
    EXPECT_FALSE(tw.physics.raycast(vec3(0, 5, 0), vec3(0, -1, 0), 3.5f));
    box.gameObject().setActive(true);
    // The fall of 1.5 m takes about 0.55 s, which leaves almost a second to settle.
    tw.simulate(1.5);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsLifetime, BadSettingsAreReportedAndReplaced) {
    test::TestWorld tw;
    PhysicsSettings s;
    s.solverIterations = 0;
    s.restSeconds = -1;
    // The bad settings go in through the constructor, so this test adds its own PhysicsWorld to a
    // plain TestWorld.
    auto& physics = tw.world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(tw.world, s));
    EXPECT_EQ(physics.settings().solverIterations, PhysicsSettings{}.solverIterations);
    EXPECT_EQ(physics.settings().restSeconds, PhysicsSettings{}.restSeconds);
    EXPECT_TRUE(tw.log.contains("solverIterations 0 is outside [1, 100]", LogLevel::Error));
    EXPECT_TRUE(tw.log.contains("restSeconds", LogLevel::Error));
    GameObject& o = tw.world.createObject("o");
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(-2);
    // The rejected value leaves the mass at 1 instead of storing -2.
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_TRUE(tw.log.contains("mass must be > 0", LogLevel::Error));
    o.setLayer(40);
    tw.step(3);
    EXPECT_EQ(tw.log.count("has layer 40"), 1) << "reported once, not every step";

    GameObject& rock = o.addChild("rock");
    // Index 7 is out of range, as only vertices 0 to 2 exist. The rock is also a child of `o`,
    // which has a Rigidbody, and that sets up the second error, for a mesh on a moving body.
    auto& mesh = rock.addComponent<MeshCollider>(std::vector<vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                                 std::vector<std::uint32_t>{0, 1, 7});
    EXPECT_TRUE(tw.log.contains("indices must come in threes and name existing vertices", LogLevel::Error));
    tw.step(3);
    EXPECT_TRUE(tw.log.contains("triangle meshes are static only", LogLevel::Error));
    EXPECT_EQ(mesh.attachedRigidbody(), nullptr);
    // The point (0.2, 0.2) lies inside the triangle spanned by the three vertices, so the ray
    // would hit if the mesh had been let in.
    EXPECT_FALSE(physics.raycast(vec3(0.2f, 1, 0.2f), vec3(0, -1, 0))) << "left out of the simulation";
}

}  // namespace
}  // namespace tumble
