#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

using test::PhysicsTestWorld;

/// Turns its kinematic body 1 rad/s about z, counting its own steps.
struct Spinner : Component {
    int steps = 0;
    void fixedUpdate() override {
        gameObject().getComponent<Rigidbody>()->moveRotation(glm::angleAxis(0.02f * ++steps, vec3(0, 0, 1)));
    }
};

struct Scene {
    GameObject* stage;
    std::vector<Rigidbody*> bodies;
};

/// A tumbling scene: a jointed figure falls on a turning paddle and a pile of boxes.
Scene build(World& world) {
    GameObject& stage = world.createObject("stage");
    GameObject& ground = stage.addChild("ground");
    ground.transform().setLocalPosition(vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>(vec3(10, 1, 4));
    GameObject& paddle = stage.addChild("paddle");
    paddle.transform().setLocalPosition(vec3(0.5f, 1, 0));
    paddle.addComponent<BoxCollider>(vec3(2, 0.1f, 1));
    paddle.addComponent<Rigidbody>().setKinematic(true);
    paddle.addComponent<Spinner>();
    std::vector<Rigidbody*> bodies;
    Rigidbody* prev = nullptr;
    for (int i = 0; i < 4; ++i) {
        GameObject& part = stage.addChild("part" + std::to_string(i));
        part.transform().setLocalPosition(vec3(0.1f * i, 3 - 0.35f * i, 0.05f * i));
        part.addComponent<CapsuleCollider>(0.06f, 0.35f);
        Rigidbody& rb = part.addComponent<Rigidbody>(1.0f + i);
        rb.setContinuousCollision(true);
        if (prev) {
            if (i % 2) {
                auto& j = part.addComponent<ConeTwistJoint>();
                j.setConnectedBody(prev);
                j.setAnchor(vec3(0, 0.175f, 0));
                j.setAxes(vec3(0, 1, 0), vec3(1, 0, 0));
                j.setLimits(45, 45, 30);
            } else {
                auto& j = part.addComponent<HingeJoint>();
                j.setConnectedBody(prev);
                j.setAnchor(vec3(0, 0.175f, 0));
                j.setAxes(vec3(0, 0, 1), vec3(1, 0, 0));
                j.setLimits(0, 90);
            }
        }
        bodies.push_back(prev = &rb);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject& b = stage.addChild("box" + std::to_string(i));
        b.transform().setLocalPosition(vec3(-1.5f + 0.6f * i, 0.5f + 0.7f * i, 0.1f * i));
        b.transform().setLocalEulerAngles(vec3(10.0f * i, 20, 0));
        b.addComponent<BoxCollider>(vec3(0.5f));
        bodies.push_back(&b.addComponent<Rigidbody>(0.5f + i));
    }
    return {&stage, bodies};
}

/// Runs `steps` fixed steps, throwing everything with an explosion halfway, and returns
/// every body's pose; then removes the scene.
std::vector<float> finish(PhysicsTestWorld& tw, const Scene& scene, int steps) {
    const std::vector<Rigidbody*>& bodies = scene.bodies;
    tw.steps(steps / 2);
    for (Rigidbody* rb : bodies) rb->addExplosionForce(8, vec3(0, 0, 0), 4, 0.5f, ForceMode::VelocityChange);
    tw.steps(steps - steps / 2);
    std::vector<float> out;
    for (Rigidbody* rb : bodies) {
        vec3 p = rb->transform().position();
        quat q = rb->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    tw.world.destroy(*scene.stage);
    tw.step();
    return out;
}

std::vector<float> runScenario(PhysicsTestWorld& tw, int steps) { return finish(tw, build(tw.world), steps); }

/// Runs a function once, from its update.
struct OnUpdate : Component {
    std::function<void()> fn;
    void update() override {
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

bool bitIdentical(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(PhysicsDeterminism, SameScenarioInFreshWorldsIsBitIdentical) {
    PhysicsTestWorld first, second;
    std::vector<float> a = runScenario(first, 150);
    std::vector<float> b = runScenario(second, 150);
    ASSERT_TRUE(bitIdentical(a, b));
    EXPECT_NE(a[1], 3.0f) << "the scene did move";

    // The next attempt in the same world gets a fresh Bullet world by itself.
    first.step(7);  // and a different phase of frames against fixed steps
    std::vector<float> c = runScenario(first, 150);
    EXPECT_TRUE(bitIdentical(a, c));

    // A restart: the old scene is destroyed and the new one built in the same update, so
    // both are alive until the end of that frame.
    GameObject& old = first.world.createObject("old");
    old.addComponent<BoxCollider>();
    first.steps(3);
    Scene scene{};
    old.addComponent<OnUpdate>().fn = [&] {
        first.world.destroy(old);
        scene = build(first.world);
        EXPECT_EQ(scene.bodies[0]->velocity(), vec3(0));  // reaches Bullet while the old scene lives
    };
    first.step();
    ASSERT_TRUE(scene.stage);
    std::vector<float> d = finish(first, scene, 150);
    EXPECT_TRUE(bitIdentical(a, d));
}

}  // namespace
}  // namespace tumble
