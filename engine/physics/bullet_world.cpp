#include "engine/physics/bullet_world.h"

#include <LinearMath/btPoolAllocator.h>

#include <cassert>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/sim_objects.h"

namespace tumble::detail {

namespace {
/// The body a collision object moves with, if any.
const SimBody* bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagBody) return static_cast<const SimBody*>(o->getUserPointer());
    if (o->getUserIndex() == kTagStandalone) return static_cast<const SimCollider*>(o->getUserPointer())->body;
    return nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const SimBody* b0 = bodyOf(o0);
    const SimBody* b1 = bodyOf(o1);
    if (b0 && b0 == b1) return false;  // a body and a trigger riding on it
    // Freeing a stuck swept body: its sweep may stop at anything but another swept body.
    if (freeing && o0->getCcdMotionThreshold() > 0 && o1->getCcdMotionThreshold() > 0) return false;
    if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) return true;
    bool t0 = !o0->hasContactResponse(), t1 = !o1->hasContactResponse();
    if (t0 == t1) return false;  // static/kinematic solids, or two triggers
    // A trigger against a static or kinematic solid: only when one of them can move.
    const btCollisionObject* solid = t0 ? o1 : o0;
    const SimBody* trigBody = t0 ? b0 : b1;
    return solid->isKinematicObject() || trigBody != nullptr;
}

void SweepAwareWorld::integrateTransforms(btScalar timeStep) {
    starts_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->getCcdMotionThreshold() > 0 && b->isActive() && b->getUserIndex() == kTagBody)
            starts_.push_back({b, b->getWorldTransform().getOrigin(), b->getLinearVelocity().length() * timeStep});
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (int i = 0; i < starts_.size(); ++i) {
        const Start& s = starts_[i];
        auto* sim = static_cast<SimBody*>(s.body->getUserPointer());
        // Bullet leaves the hit fraction at 0 on a body whose sweep cut its step short.
        const bool held = s.body->getHitFraction() == 0 &&
                          (s.body->getWorldTransform().getOrigin() - s.origin).length() < 0.01f * s.motion;
        sim->heldSteps = held ? sim->heldSteps + 1 : 0;
        if (sim->heldSteps < kStuckSteps) continue;
        filter_.freeing = true;
        integrateTransformsInternal(&starts_[i].body, 1, timeStep);
        filter_.freeing = false;
        sim->heldSteps = 0;
    }
}

CollisionPools::CollisionPools() {
    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, some
    // 5 MB written through when made. A stage uses a few dozen at once; past the pools Bullet
    // takes from the heap, which changes where they live and nothing else.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
}

CollisionPools::~CollisionPools() = default;

int CollisionPools::inUse() const {
    return config_->getPersistentManifoldPool()->getUsedCount() + config_->getCollisionAlgorithmPool()->getUsedCount();
}

BulletWorld::BulletWorld(CollisionPools& pools, vec3 gravity, int solverIterations) {
    assert(pools.inUse() == 0 && "a world is built on pools another world still uses");
    dispatcher_ = std::make_unique<btCollisionDispatcher>(&pools.config());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SweepAwareWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), &pools.config(), filter_);
    world_->setGravity(toBt(gravity));
    world_->getSolverInfo().m_numIterations = solverIterations;
    world_->getSolverInfo().m_splitImpulse = 1;
    // Static objects are refreshed by hand when they move; do not recompute them every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

}  // namespace tumble::detail
