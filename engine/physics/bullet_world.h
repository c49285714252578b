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
    std::unique_ptr<btDiscreteDynamicsWorld> world_;  // last: freed first
};

}  // namespace tumble::detail
