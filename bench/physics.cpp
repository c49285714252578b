// One physics step of a stage-sized world: an 11-body ragdoll (10 joints) tumbling over 12
// box platforms, 3 of them kinematic and moving. The same world is built twice, once
// through the engine's physics layer and once with raw Bullet calls, so the cost of the
// layer (transform sync, write-back, contact diffing, sleep tracking) shows as a ratio.
//
// Steady state with the ragdoll awake: every 60 steps (1.2 s) the ragdoll is put back at
// its drop pose, 2.5 units up, with zero velocity, so it is always falling, hitting or
// tumbling, never asleep. Both worlds re-drop on the same steps and move their platforms
// the same way. The "awake" counter reports the share of steps with the pelvis awake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace {

using namespace tumble;

constexpr float kStep = 0.02f;
constexpr int kRedropEvery = 60;
constexpr float kDropHeight = 2.5f;

// ---- the scene, described once ------------------------------------------------------

struct Part {
    const char* name;
    vec3 position;  // standing pose, feet at y = 0, about 1 unit tall
    // The height runs from tip to tip, round ends included. The raw world therefore subtracts two
    // radii to get the straight section, for the pelvis 0.25 - 2 * 0.075 = 0.10, so a height must
    // stay above twice its radius.
    float radius, height;
    // 0 lays the capsule along x and 1 stands it along y. The raw world treats anything but 0 as
    // y, so a z capsule would need a new branch there.
    int axis;  // capsule axis
    float mass;
};

// pelvis, chest, head, upper/lower arms, upper/lower legs
const Part kParts[11] = {
    {"pelvis", {0, 0.55f, 0}, 0.075f, 0.25f, 0, 3.0f},
    {"chest", {0, 0.75f, 0}, 0.08f, 0.30f, 0, 3.0f},
    {"head", {0, 0.97f, 0}, 0.07f, 0.18f, 1, 1.0f},
    {"upperArmL", {-0.22f, 0.83f, 0}, 0.04f, 0.22f, 0, 0.8f},
    {"lowerArmL", {-0.43f, 0.83f, 0}, 0.035f, 0.22f, 0, 0.5f},
    {"upperArmR", {0.22f, 0.83f, 0}, 0.04f, 0.22f, 0, 0.8f},
    {"lowerArmR", {0.43f, 0.83f, 0}, 0.035f, 0.22f, 0, 0.5f},
    {"upperLegL", {-0.07f, 0.38f, 0}, 0.05f, 0.30f, 1, 1.5f},
    {"lowerLegL", {-0.07f, 0.13f, 0}, 0.045f, 0.28f, 1, 1.0f},
    {"upperLegR", {0.07f, 0.38f, 0}, 0.05f, 0.30f, 1, 1.5f},
    {"lowerLegR", {0.07f, 0.13f, 0}, 0.045f, 0.28f, 1, 1.0f},
};

struct JointDesc {
    // Reordering kParts breaks these indices. Entry 0 must also stay the pelvis, since the layer
    // choice and both pelvisAwake() methods rely on it.
    int body, connected;  // indices into kParts: the joint sits on `body`
    bool hinge;
    // Given in the same space as Part::position, before the drop offset is added. Both worlds add
    // that offset when they build the joint.
    vec3 anchor;  // world, standing pose
    // The two axes must be perpendicular, because the raw world builds a rotation from them and
    // their cross product.
    vec3 axis, secondary;
    vec3 limits;  // hinge: (lower, upper, -); cone: (swing1, swing2, twist), degrees
};

const JointDesc kJoints[10] = {
    {1, 0, true, {0, 0.65f, 0}, {1, 0, 0}, {0, 1, 0}, {-45, 90, 0}},       // spine
    {2, 1, false, {0, 0.89f, 0}, {0, 1, 0}, {1, 0, 0}, {45, 45, 90}},      // neck
    {3, 1, false, {-0.12f, 0.83f, 0}, {-1, 0, 0}, {0, 1, 0}, {90, 90, 0}},  // shoulders
    {5, 1, false, {0.12f, 0.83f, 0}, {1, 0, 0}, {0, 1, 0}, {90, 90, 0}},
    {4, 3, true, {-0.33f, 0.83f, 0}, {0, 1, 0}, {1, 0, 0}, {-90, 0, 0}},   // elbows
    {6, 5, true, {0.33f, 0.83f, 0}, {0, 1, 0}, {1, 0, 0}, {-90, 0, 0}},
    {7, 0, false, {-0.07f, 0.52f, 0}, {0, -1, 0}, {1, 0, 0}, {45, 45, 0}},  // hips
    {9, 0, false, {0.07f, 0.52f, 0}, {0, -1, 0}, {1, 0, 0}, {45, 45, 0}},
    {8, 7, true, {-0.07f, 0.25f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},    // knees
    {10, 9, true, {0.07f, 0.25f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
};

struct Platform {
    vec3 position, size;
    // Turn about z only. Movers keep this tilt while they slide along x.
    float zTurnDegrees;
    bool moving;
};

const Platform kPlatforms[12] = {
    {{0, -0.5f, 0}, {8, 1, 3}, 0, false},        // ground
    {{-1.2f, 1.2f, 0}, {1.2f, 0.2f, 1}, -15, false},
    {{0.3f, 1.6f, 0}, {0.8f, 0.2f, 1}, 20, true},
    {{1.4f, 0.9f, 0}, {1.0f, 0.2f, 1}, -10, false},
    {{-0.2f, 0.6f, 0}, {1.5f, 0.2f, 1}, 8, false},
    {{2.5f, 0.4f, 0}, {0.6f, 0.8f, 1}, 0, false},
    {{-2.5f, 0.4f, 0}, {0.6f, 0.8f, 1}, 0, false},
    {{0.9f, 2.2f, 0}, {0.7f, 0.2f, 1}, -25, true},
    {{-0.8f, 2.0f, 0}, {0.6f, 0.2f, 1}, 30, false},
    {{0, 0.2f, 0.9f}, {3, 0.4f, 0.2f}, 0, false},  // back rail
    {{0, 0.2f, -0.9f}, {3, 0.4f, 0.2f}, 0, false},  // front rail
    {{-1.6f, 0.3f, 0}, {0.8f, 0.15f, 1}, 0, true},
};

// Slides along x by up to 0.4 either way, one swing taking about 126 steps (2π / 0.05). The
// mover's index shifts the phase: at step 0 mover 0 is at 0 and mover 1 at 0.4 * sin(1) = 0.34. It
// depends on nothing but its arguments, which keeps the platforms of both worlds in step.
vec3 moverOffset(int step, int i) { return vec3(0.4f * std::sin(0.05f * step + i), 0, 0); }
// The pelvis, for example, starts at (0.05, 3.05, 0). The same offset is written out again where
// each world places its joint anchors; change all three together, or the joints no longer sit
// where the parts meet.
vec3 dropPosition(const Part& p) { return p.position + vec3(0.05f, kDropHeight, 0); }

// ---- through the engine -------------------------------------------------------------

struct OurWorld {
    // Declared before the world, which holds a pointer to it, so it is built first and destroyed
    // last.
    RecordingLog log;
    World world{&log};
    PhysicsWorld& physics = world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
    // Same order as kParts, so the joint table and redrop() can index it directly.
    std::vector<Rigidbody*> parts;
    // Each kinematic body with its resting position; step() adds the offset to that fixed point,
    // so no error builds up.
    std::vector<std::pair<Rigidbody*, vec3>> movers;
    int steps = 0;

    OurWorld() {
        GameObject& stage = world.createObject("stage");
        for (const Platform& p : kPlatforms) {
            GameObject& o = stage.addChild("platform");
            o.transform().setPosition(p.position);
            o.transform().setEulerAngles(vec3(0, 0, p.zTurnDegrees));
            o.addComponent<BoxCollider>(p.size);
            if (p.moving) {
                Rigidbody& rb = o.addComponent<Rigidbody>();
                rb.setKinematic(true);
                movers.emplace_back(&rb, p.position);
            }
        }
        GameObject& ragdoll = stage.addChild("ragdoll");
        for (const Part& p : kParts) {
            GameObject& o = ragdoll.addChild(p.name);
            o.transform().setPosition(dropPosition(p));
            o.addComponent<CapsuleCollider>(p.radius, p.height, p.axis);
            Rigidbody& rb = o.addComponent<Rigidbody>(p.mass);
            rb.setDamping(0.05f, 0.85f);
            rb.setContinuousCollision(true);
            // Comparing addresses finds the pelvis. This works because the loop variable is a
            // reference; a copy would never match.
            o.setLayer(&p == &kParts[0] ? PhysicsLayers::kPlayerPelvis : PhysicsLayers::kPlayer);
            parts.push_back(&rb);
        }
        for (const JointDesc& j : kJoints) {
            GameObject& o = parts[j.body]->gameObject();
            // Turns the world anchor into one relative to the part. Subtraction is enough because
            // no part is rotated yet. The drop offset cancels out: the spine's anchor on the chest
            // is 0.65 - 0.75 = -0.1 in y.
            vec3 local = j.anchor + vec3(0.05f, kDropHeight, 0) - o.transform().position();
            if (j.hinge) {
                auto& h = o.addComponent<HingeJoint>();
                h.setConnectedBody(parts[j.connected]);
                h.setAnchor(local);
                h.setAxes(j.axis, j.secondary);
                h.setLimits(j.limits.x, j.limits.y);
            } else {
                auto& c = o.addComponent<ConeTwistJoint>();
                c.setConnectedBody(parts[j.connected]);
                c.setAnchor(local);
                c.setAxes(j.axis, j.secondary);
                c.setLimits(j.limits.x, j.limits.y, j.limits.z);
            }
        }
    }

    // Every part goes back by the same offset and unrotated, so the joints meet again as they were
    // built. The movers are left alone and carry on with their swing.
    void redrop() {
        for (size_t i = 0; i < parts.size(); ++i) {
            parts[i]->transform().setPosition(dropPosition(kParts[i]));
            parts[i]->transform().setRotation(identityRotation());
            parts[i]->setVelocity(vec3(0));
            parts[i]->setAngularVelocity(vec3(0));
        }
    }

    void step() {
        // Also true at step 0, so the first step starts from a re-drop as well.
        if (steps % kRedropEvery == 0) redrop();
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i].first->movePosition(movers[i].second + moverOffset(steps, int(i)));
        // Steps the physics service directly instead of running a world frame, which leaves other
        // per-frame work out of the timing.
        physics.physicsStep(kStep);
        ++steps;
    }
    bool pelvisAwake() const { return !parts[0]->isSleeping(); }
};

// ---- raw Bullet ----------------------------------------------------------------------

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet keeps plain pointers to all of these, so the vectors own them. Members die in reverse
    // order: joints before the bodies they link, bodies before their motion states and shapes.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<btRigidBody*> parts;
    std::vector<std::pair<btRigidBody*, btVector3>> movers;
    int steps = 0;

    static btVector3 bt(vec3 v) { return btVector3(v.x, v.y, v.z); }

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        // Pushes overlapping bodies apart without adding that push to their velocity, so deep
        // contacts don't make the ragdoll bounce.
        world.getSolverInfo().m_splitImpulse = 1;
        // The tuning the layer applies too, so the ratio shows the layer's own cost: static
        // boxes are neither re-bounded every step nor paired with each other.
        world.setForceUpdateAllAabbs(false);
        const int staticGroup = btBroadphaseProxy::StaticFilter;
        // AllFilter has every bit set, so the XOR clears just the static one. The movers join the
        // same group and thus don't pair with the fixed boxes or each other.
        const int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        for (const Platform& p : kPlatforms) {
            // Bullet takes half extents: the ground of 8 x 1 x 3 becomes 4 x 0.5 x 1.5, which puts
            // its top at y = 0.
            shapes.push_back(std::make_unique<btBoxShape>(bt(p.size * 0.5f)));
            btTransform x(btQuaternion(btVector3(0, 0, 1), btRadians(p.zTurnDegrees)), bt(p.position));
            if (p.moving) {
                motions.push_back(std::make_unique<btDefaultMotionState>(x));
                btRigidBody::btRigidBodyConstructionInfo info(0, motions.back().get(), shapes.back().get());
                bodies.push_back(std::make_unique<btRigidBody>(info));
                btRigidBody* rb = bodies.back().get();
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                world.addRigidBody(rb, staticGroup, staticMask);
                movers.emplace_back(rb, x.getOrigin());
            } else {
                statics.push_back(std::make_unique<btCollisionObject>());
                statics.back()->setCollisionShape(shapes.back().get());
                statics.back()->setWorldTransform(x);
                // A new collision object counts as active, and active ones get their bounds
                // recomputed every step even with the forced update off. Marking it asleep is what
                // spares that work.
                statics.back()->forceActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(statics.back().get(), staticGroup, staticMask);
            }
        }
        for (const Part& p : kParts) {
            if (p.axis == 0)
                shapes.push_back(std::make_unique<btCapsuleShapeX>(p.radius, p.height - 2 * p.radius));
            else
                shapes.push_back(std::make_unique<btCapsuleShape>(p.radius, p.height - 2 * p.radius));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(p.mass, inertia);
            // Raises each axis to at least 0.3 of the largest: an inertia of (1, 10, 10) would
            // become (3, 10, 10). A long thin capsule has very little about its own axis, which
            // makes joints hard to solve stably.
            float floor = 0.3f * std::max({inertia.x(), inertia.y(), inertia.z()});
            inertia.setMax(btVector3(floor, floor, floor));  // thin limbs: as the layer does
            motions.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), bt(dropPosition(p)))));
            btRigidBody::btRigidBodyConstructionInfo info(p.mass, motions.back().get(), shapes.back().get(), inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody* rb = bodies.back().get();
            rb->setDamping(0.05f, 0.85f);
            // The swept test starts once a body moves more than its radius in one step. For a
            // lower arm that is 0.035 / 0.02 = 1.75 units per second.
            rb->setCcdMotionThreshold(p.radius);
            rb->setCcdSweptSphereRadius(0.8f * p.radius);
            world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            parts.push_back(rb);
        }
        for (const JointDesc& j : kJoints) {
            btRigidBody& a = *parts[j.body];
            btRigidBody& b = *parts[j.connected];
            // One world frame in both bodies' spaces: the hinge turns about z, the cone
            // twists about x; the secondary axis comes next in each.
            btVector3 main = bt(glm::normalize(j.axis)), second = bt(glm::normalize(j.secondary));
            btVector3 c[3];
            // The axes go round in cyclic order from k, which keeps the frame right-handed. For a
            // hinge k = 2, so c[2] is the main axis, c[0] the secondary and c[1] their cross
            // product; for a cone they fill c[0], c[1], c[2].
            int k = j.hinge ? 2 : 0;
            c[k] = main;
            c[(k + 1) % 3] = second;
            c[(k + 2) % 3] = main.cross(second);
            // The constructor reads its numbers row by row, so listing all x parts first makes the
            // three axes the columns.
            btMatrix3x3 basis(c[0].x(), c[1].x(), c[2].x(), c[0].y(), c[1].y(), c[2].y(), c[0].z(), c[1].z(), c[2].z());
            btTransform w(basis, bt(j.anchor + vec3(0.05f, kDropHeight, 0)));
            // The bodies already stand at their drop pose here, so both local frames describe the
            // same world frame and the joint starts without error.
            btTransform la = a.getWorldTransform().inverse() * w;
            btTransform lb = b.getWorldTransform().inverse() * w;
            if (j.hinge) {
                auto h = std::make_unique<btHingeConstraint>(a, b, la, lb);
                h->setLimit(btRadians(j.limits.x), btRadians(j.limits.y));
                joints.push_back(std::move(h));
            } else {
                auto c = std::make_unique<btConeTwistConstraint>(a, b, la, lb);
                c->setLimit(btRadians(j.limits.x), btRadians(j.limits.y), btRadians(j.limits.z));
                joints.push_back(std::move(c));
            }
            // True turns off collisions between the two linked bodies. Neighbours overlap by
            // design: the end spheres of chest and upper arm are 0.113 apart with radii adding up
            // to 0.12, and contacts there would fight the joint.
            world.addConstraint(joints.back().get(), true);
        }
    }

    // The vectors are destroyed before the world, which would be left with dangling pointers.
    // Joints go first because removing one still touches its bodies.
    ~RawWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }

    void redrop() {
        for (size_t i = 0; i < parts.size(); ++i) {
            btTransform x(btQuaternion::getIdentity(), bt(dropPosition(kParts[i])));
            btRigidBody* rb = parts[i];
            rb->setWorldTransform(x);
            // Bullet fills the motion states from the interpolation transform, so it has to move
            // along with the world transform or the old pose would leak back.
            rb->setInterpolationWorldTransform(x);
            rb->getMotionState()->setWorldTransform(x);
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            // Setting a velocity doesn't wake a body in Bullet. This does, and it also restarts
            // the countdown to sleep.
            rb->activate(true);
        }
    }

    void step() {
        if (steps % kRedropEvery == 0) redrop();
        for (size_t i = 0; i < movers.size(); ++i) {
            btTransform x = movers[i].first->getWorldTransform();
            x.setOrigin(movers[i].second + bt(moverOffset(steps, int(i))));
            // Bullet reads a kinematic body's pose from its motion state during the step and
            // derives its velocity from the change. That velocity is what lets a platform drag the
            // ragdoll along.
            movers[i].first->getMotionState()->setWorldTransform(x);
            // The argument forces the wake-up, which Bullet otherwise ignores for kinematic
            // bodies; a sleeping one would not pick up its new pose.
            movers[i].first->activate(true);
        }
        // With the elapsed time equal to the fixed step and one substep allowed, each call takes
        // exactly one step and leaves no remainder.
        world.stepSimulation(kStep, 1, kStep);
        ++steps;
    }
    bool pelvisAwake() const { return parts[0]->isActive(); }
};

template <class W>
void runSteps(benchmark::State& state) {
    W w;
    // Leaves the count at 60, so the first timed step begins a fresh cycle with a re-drop.
    for (int i = 0; i < kRedropEvery; ++i) w.step();  // past the first drop's set-up
    int awake = 0, n = 0;
    for (auto _ : state) {
        w.step();
        awake += w.pelvisAwake();
        ++n;
    }
    // Guards against dividing by zero when no iteration ran.
    state.counters["awake"] = n ? double(awake) / n : 0;
}

void BM_PhysicsStepOurs(benchmark::State& state) { runSteps<OurWorld>(state); }
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRawBullet(benchmark::State& state) { runSteps<RawWorld>(state); }
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMicrosecond);

/// Both worlds in turns of one re-drop cycle each, so that machine noise hits both alike;
/// reports microseconds per step of each and ours / raw (budget: 1.2).
void BM_PhysicsStepRatio(benchmark::State& state) {
    // Both worlds live through the whole run and advance by equal step counts, so each pair of
    // turns covers the same part of the platforms' swing.
    OurWorld ours;
    RawWorld raw;
    using Clock = std::chrono::steady_clock;
    Clock::duration tOurs{}, tRaw{};
    long steps = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRedropEvery; ++i) ours.step();
        auto t1 = Clock::now();
        for (int i = 0; i < kRedropEvery; ++i) raw.step();
        auto t2 = Clock::now();
        tOurs += t1 - t0;
        tRaw += t2 - t1;
        // Counts the steps of one world, not of both, since each time total is divided by it
        // separately.
        steps += kRedropEvery;
    }
    double usOurs = std::chrono::duration<double, std::micro>(tOurs).count() / double(steps);
    double usRaw = std::chrono::duration<double, std::micro>(tRaw).count() / double(steps);
    state.counters["ours_us"] = usOurs;
    state.counters["raw_us"] = usRaw;
    state.counters["ratio"] = usRaw > 0 ? usOurs / usRaw : 0;
}
// The time reported for an iteration covers 120 steps, 60 in each world; the per-step figures are
// in the counters.
BENCHMARK(BM_PhysicsStepRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
