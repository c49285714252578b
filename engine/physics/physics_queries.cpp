/*
 * Answers ray and sphere queries in terms of SimCollider rather than Bullet objects. Each query
 * runs a Bullet test with a callback that filters twice: needsCollision discards whole objects
 * early, and addSingleResult then checks the individual collider that was hit. The second check
 * matters because one object can carry several colliders.
 */
#include "engine/physics/physics_queries.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/sim_objects.h"

namespace tumble::detail {

namespace {

bool wanted(const SimCollider* c, LayerMask mask, bool hitTriggers) {
    return c && (PhysicsLayers::bit(c->layer) & mask) && (hitTriggers || !c->trigger);
}

/// Closest hit that passes the per-collider filter. The stock closest-hit callback filters by
/// broadphase group only and would stop at a trigger or a collider on another layer.
struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool hitTriggers;
    SimCollider* hit = nullptr;
    btVector3 normal;

    RayCallback(LayerMask m, bool t) : mask(m), hitTriggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Only a coarse test: the object passes if its layers share any bit with the mask, and the
        // collider hit is checked later.
        if (!(layersOf(o) & mask)) return false;
        if (!hitTriggers && !o->hasContactResponse()) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Compound children report their index as the triangle index (no other shape info).
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        SimCollider* c = colliderAt(r.m_collisionObject, index);
        // Returning the unchanged fraction leaves the ray at its current length, so colliders
        // behind a rejected one can still be found. At equal fractions the earlier hit stays.
        if (!wanted(c, mask, hitTriggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        // A local normal needs only the object's rotation; its position must not affect a
        // direction.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Shortens the ray to this hit, so that later results must be nearer.
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    LayerMask mask;
    std::vector<SimCollider*> found;

    OverlapCallback(const btCollisionObject* p, LayerMask m) : probe(p), mask(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The probe must not report itself, and objects with no wanted layer are skipped before
        // any contact work.
        return o != probe && (layersOf(o) & mask) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet reports objects within the contact margin too: keep real overlaps only.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive on either side, so the other object and its child index must be
        // taken from the same side.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        SimCollider* c = colliderAt(other, probeFirst ? index1 : index0);
        // A collider can produce several contact points but is listed once. Triggers are always
        // included here.
        if (wanted(c, mask, true) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

std::optional<RayResult> castRay(btCollisionWorld& world, vec3 origin, vec3 direction, float length, LayerMask mask,
                                 bool hitTriggers) {
    btVector3 from = toBt(origin);
    // Hit fractions run from 0 at the origin to 1 at this end point.
    btVector3 to = toBt(origin + direction * length);
    RayCallback cb(mask, hitTriggers);
    world.rayTest(from, to, cb);
    if (!cb.hit) return std::nullopt;
    float t = cb.m_closestHitFraction;
    // A fraction of 0.25 on a length of 10 gives 2.5, which is the true distance when direction
    // has unit length.
    return RayResult{cb.hit, origin + direction * (length * t), glm::normalize(toGlm(cb.normal)), length * t};
}

std::vector<SimCollider*> sphereOverlap(btCollisionWorld& world, vec3 centre, float radius, LayerMask mask) {
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; it and its shape need to live only
    // until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback cb(&probe, mask);
    world.contactTest(&probe, cb);
    // Sorting by id makes the result independent of the order in which Bullet reports contacts.
    std::sort(cb.found.begin(), cb.found.end(), [](const SimCollider* a, const SimCollider* b) { return a->id < b->id; });
    return cb.found;
}

}  // namespace tumble::detail
