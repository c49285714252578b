/*
 * Flattens the dispatcher's manifold points into candidates, sorts them so that each pair's
 * deepest point comes first, and merges that list with the pairs kept from the previous call. Both
 * lists are in key order, so one pass finds the pairs that began, stayed or ended. The surviving
 * pairs replace touching_, the only state carried between calls. Events are appended to the
 * caller's vector, which is not cleared here.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sim_objects.h"

namespace tumble::detail {

namespace {

struct Candidate {
    std::uint64_t key;
    float distance;
    SimCollider* a;
    SimCollider* b;
    vec3 point;
    vec3 normalOnB;
    vec3 velocity;
};

// A collider without a body leaves both body references empty; its own collider and object
// references are still filled.
ContactSide sideOf(const SimCollider& c) {
    ContactSide s;
    s.collider = c.ref;
    s.object = c.collider->gameObject().ref();
    if (c.body) {
        s.body = c.body->ref;
        s.bodyObject = c.body->rb->gameObject().ref();
    }
    s.trigger = c.trigger;
    return s;
}

/// Velocity of a body at a point as it came into the step: after the step the solver has
/// already stopped it.
btVector3 velocityAt(const btCollisionObject* o, const btVector3& p) {
    // The user pointer is read as a SimBody only under this tag; other objects count as standing
    // still.
    if (o->getUserIndex() != kTagBody) return btVector3(0, 0, 0);
    const auto* b = static_cast<const SimBody*>(o->getUserPointer());
    const btRigidBody& rb = *b->body;
    // Linear velocity plus spin about the centre of mass: a spin of (0, 0, 2) at an offset of (1,
    // 0, 0) adds (0, 2, 0).
    return b->velocityBefore + b->angularBefore.cross(p - rb.getCenterOfMassPosition());
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher, float endSlop, std::vector<ContactEvent>& out) {
    std::vector<Candidate> found;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            SimCollider* c0 = colliderAt(o0, pt.m_index0);
            SimCollider* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Two triggers never form a pair; a trigger needs a solid collider on the other side.
            if (c0->trigger && c1->trigger) continue;
            btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            Candidate cand;
            cand.distance = pt.getDistance();
            cand.point = toGlm(mid);
            btVector3 vel = velocityAt(o0, mid) - velocityAt(o1, mid);
            // Bullet's normal lies on body 1 and points toward body 0.
            if (c0->id < c1->id) {
                cand.a = c0, cand.b = c1;
                cand.normalOnB = toGlm(pt.m_normalWorldOnB);
                cand.velocity = toGlm(vel);
            } else {
                cand.a = c1, cand.b = c0;
                // Swapping the sides reverses both vectors, so the normal still points from b
                // toward a and the velocity stays a minus b.
                cand.normalOnB = -toGlm(pt.m_normalWorldOnB);
                cand.velocity = -toGlm(vel);
            }
            // The lower id fills the high half, so sorting by key orders by a's id, then b's. Ids
            // 3 and 7 give 3 * 2^32 + 7 whichever body came first.
            cand.key = (std::uint64_t(cand.a->id) << 32) | cand.b->id;
            found.push_back(cand);
        }
    }
    // Deepest point per pair; stable, so ties keep manifold order.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });

    std::vector<Pair> next;
    next.reserve(touching_.size() + 4);
    size_t prev = 0;
    auto endPrev = [&](const Pair& p) {
        // The pair is still dropped from the next list, so a later entry is reported again.
        if (p.info.a.trigger || p.info.b.trigger) return;  // triggers report entries only
        ContactEvent e = p.info;
        e.kind = ContactEvent::End;
        out.push_back(std::move(e));
    };
    for (size_t i = 0; i < found.size();) {
        const Candidate& c = found[i];
        // The run's first candidate is the deepest point; the others with this key are skipped.
        size_t j = i + 1;
        while (j < found.size() && found[j].key == c.key) ++j;
        i = j;
        while (prev < touching_.size() && touching_[prev].key < c.key) endPrev(touching_[prev++]);
        // Old pairs with lower keys have been ended by now, so the entry at prev either matches
        // this key or belongs to a later one.
        bool wasTouching = prev < touching_.size() && touching_[prev].key == c.key;
        if (wasTouching) {
            Pair p = std::move(touching_[prev++]);
            // Starting needs distance <= 0 but staying allows up to endSlop, which stops flicker
            // at the surface. With endSlop 0.02, a gap of 0.01 keeps a pair yet cannot begin one.
            // The stored velocity stays the one from the beginning.
            if (c.distance <= endSlop) {
                p.info.point = c.point;
                p.info.normalOnB = c.normalOnB;
                next.push_back(std::move(p));
            } else {
                endPrev(p);
            }
        } else if (c.distance <= 0) {
            Pair p;
            p.key = c.key;
            p.info.a = sideOf(*c.a);
            p.info.b = sideOf(*c.b);
            p.info.point = c.point;
            p.info.normalOnB = c.normalOnB;
            p.info.velocityOfAMinusB = c.velocity;
            ContactEvent e = p.info;
            e.kind = (p.info.a.trigger || p.info.b.trigger) ? ContactEvent::TriggerEnter : ContactEvent::Begin;
            out.push_back(e);
            next.push_back(std::move(p));
        }
    }
    while (prev < touching_.size()) endPrev(touching_[prev++]);
    touching_ = std::move(next);
}

}  // namespace tumble::detail

