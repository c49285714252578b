#pragma once
// One Bullet dynamics world with everything it needs, built and freed as a unit: a fresh
// one per stage attempt keeps runs bit-identical. Internal to engine/physics.
#include <memory>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/core/math.h"

namespace tumble::detail {

/// Which pairs get a narrow phase at all: the layer filter both ways, then only pairs where
/// something can happen. At least one side dynamic; or a trigger and a moving non-dynamic
/// body. Never two parts of the same body, never static against static.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    /// Set while a stuck swept body is moved on again (Bullet asks this filter which objects
    /// a sweep may stop at): that sweep then ignores other swept bodies.
    bool freeing = false;
};

/// Bullet's world with one repair to its continuous collision. A sweep takes whatever it
/// meets as standing still, so swept bodies falling together (the parts of a character) can
/// each stop the other dead, step after step, while gravity builds up their speed. A swept
/// body held where it was for kStuckSteps steps in a row is moved on by a sweep that ignores
/// the other swept bodies. Shorter holds are part of ordinary tumbling and left as they are.
class SweepAwareWorld : public btDiscreteDynamicsWorld {
public:
    SweepAwareWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config, PairFilter& filter)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), filter_(filter) {}

    static constexpr int kStuckSteps = 6;

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    struct Start {
        btRigidBody* body;
        btVector3 origin;
        btScalar motion;  // the step's length at its speed
    };
    PairFilter& filter_;
    btAlignedObjectArray<Start> starts_;
};

/// Bullet's collision configuration: its pools of contact manifolds and pair algorithms, and
/// the algorithm factories. Kept by the physics service for as long as it lives, so a world
/// rebuilt for a fresh attempt reuses pool memory already written (a forked attempt would
/// otherwise allocate and write through some 67 fresh pages for them). Every world built on
/// it must be gone before it is.
class CollisionPools {
public:
    CollisionPools();
    ~CollisionPools();
    CollisionPools(const CollisionPools&) = delete;
    CollisionPools& operator=(const CollisionPools&) = delete;

    btDefaultCollisionConfiguration& config() { return *config_; }
    /// Manifolds and algorithms taken from the pools and not given back.
    int inUse() const;

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
};

class BulletWorld {
public:
    /// `pools` (kept, must outlive the world) should have nothing in use: a world's results
    /// must not depend on what an earlier one left.
    BulletWorld(CollisionPools& pools, vec3 gravity, int solverIterations);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    btDbvtBroadphase& broadphase() { return *broadphase_; }

private:
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    PairFilter filter_;
    std::unique_ptr<SweepAwareWorld> world_;  // last: freed first
};

}  // namespace tumble::detail
