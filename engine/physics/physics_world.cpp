/*
 * Mirrors registered rigidbodies, colliders and joints into a Bullet world, steps it, and carries
 * the results back to transforms and component hooks. Attaching or changing a component mainly
 * updates its record and sets structureDirty_; ensureStructure does the building later, resolving
 * collider owners first, then bodies, standalone colliders and joints, since each stage reads what
 * the one before it left. A step runs detectChanges, ensureStructure, syncPoses, the Bullet step,
 * writeBack, settleKinematics, the sleep update and event delivery, in that order. Queries run the
 * first three through syncTransforms, so they see moves made since the last step.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sim_objects.h"
#include "engine/physics/sleep_tracker.h"
#include "engine/platform/log.h"

namespace tumble {

using detail::SimBody;
using detail::SimCollider;
using detail::SimJoint;
using detail::toBt;
using detail::toGlm;

namespace {

// Frames closer than this count as unchanged: floats drift between a body and its children.
constexpr float kFrameTolerance = 1e-5f;

/// World placement of a collider's shape: the proper rotation and signed scale in the
/// object's matrix (a mirroring scale shows as a negative x), and the centre carried through.
detail::ColliderFrame frameOf(const GameObject& obj, const mat4& m, vec3 center) {
    detail::ColliderFrame f;
    f.position = vec3(m * vec4(center, 1));
    // The columns are the images of the local axes, so their lengths are the scale without its
    // sign.
    vec3 c[3] = {vec3(m[0]), vec3(m[1]), vec3(m[2])};
    vec3 s(glm::length(c[0]), glm::length(c[1]), glm::length(c[2]));
    if (s.x < 1e-8f || s.y < 1e-8f || s.z < 1e-8f) {
        // A zero scale has no rotation to read; the transform's own is the best guess.
        f.rotation = obj.transform().rotation();
        f.scale = obj.transform().lossyScale();
        return f;
    }
    glm::mat3 r(c[0] / s.x, c[1] / s.y, c[2] / s.z);
    // A negative determinant means a mirror, which no quaternion can hold, so the flip moves into
    // the scale. Scale (1, -2, 1) gives r = diag(1, -1, 1); negating the first column leaves
    // diag(-1, -1, 1), a half turn about z, with s = (-1, 2, 1), and their product is the same
    // matrix again.
    if (glm::determinant(r) < 0) {
        r[0] = -r[0];
        s.x = -s.x;
    }
    f.rotation = glm::normalize(glm::quat_cast(r));
    f.scale = s;
    return f;
}

btTransform toBt(const detail::ColliderFrame& f) { return detail::toBt(f.position, f.rotation); }

bool nearlyEqual(const btTransform& a, const btTransform& b) {
    btVector3 dp = a.getOrigin() - b.getOrigin();
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    float dq = std::min((qa - qb).length2(), (qa + qb).length2());  // q and -q are one rotation
    return dp.length2() < kFrameTolerance * kFrameTolerance && dq < kFrameTolerance * kFrameTolerance;
}

bool isIdentity(const btTransform& t) { return nearlyEqual(t, btTransform::getIdentity()); }

// Number of ancestors, 0 for a top-level object. writeBack sorts by it to place parents before
// children.
int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Does nothing for an object without a broadphase proxy or with unchanged bits. The refresh is
// needed because Bullet tests the filter when a pair forms: pairs already cached under the old
// bits would otherwise stay.
void setFilter(btDiscreteDynamicsWorld& w, btCollisionObject& o, int group, int mask) {
    btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h || (h->m_collisionFilterGroup == group && h->m_collisionFilterMask == mask)) return;
    h->m_collisionFilterGroup = group;
    h->m_collisionFilterMask = mask;
    w.refreshBroadphaseProxy(&o);
}

// Erasing the owning pointer destroys the record, so every raw pointer to it must be cleared
// beforehand.
template <class T>
void eraseRecord(std::vector<std::unique_ptr<T>>& v, const T* r) {
    auto it = std::find_if(v.begin(), v.end(), [&](const std::unique_ptr<T>& p) { return p.get() == r; });
    if (it != v.end()) v.erase(it);
}

// Removes the pointer without freeing what it points at. The rest keep their order, which the
// id-sorted solids and triggers lists rely on.
template <class T>
void eraseValue(std::vector<T*>& v, const T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

template <class Info>
void deliverTo(const detail::ContactSide& self, const Info& info, void (Component::*hook)(const Info&)) {
    GameObject* targets[2] = {self.object.get(), self.bodyObject.get()};
    // A collider on the body's own object would otherwise get each event twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* t : targets) {
        if (!t) continue;
        // A handler may destroy the object that is being notified; the loop ends as soon as this
        // handle reads empty.
        Ref<GameObject> alive = t->ref();
        // Index loop, re-reading the count: a handler may add components.
        for (size_t i = 0; alive && i < t->componentCount(); ++i) {
            Component& c = t->component(i);
            // A component already marked destroyed can still be listed, and gets no more events.
            if (!c.isDestroyed()) (c.*hook)(info);
        }
    }
}

}  // namespace

// ---- construction -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings) : world_(world) {
    std::vector<std::string> problems;
    settings_ = validatedSettings(settings, problems);
    for (auto& p : problems) world_.log().error(p);
    contacts_ = std::make_unique<detail::ContactTracker>();
    // Made now, not with the first world: a process forked from this one then finds the pools
    // already written, and copies only the pages of what its worlds use.
    pools_ = std::make_unique<detail::CollisionPools>();
    // Taken now so that the first detectChanges does not mistake the initial matrix for a change.
    layersVersion_ = layers_.version();
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (the world tears them down before its services);
    // whatever is left is taken out here so that no Bullet object outlives this service.
    for (auto& j : joints_) {
        // Joints go first: dropConstraint edits the joint lists of both body records, and the
        // constraint refers to their Bullet bodies, so both must still exist.
        dropConstraint(*j);
        // The components may outlive this service, so they must not keep pointers to it or to the
        // records freed below.
        j->joint->sim_ = nullptr;
        j->joint->physics_ = nullptr;
    }
    for (auto& b : bodies_) {
        removeBodyFromWorld(*b);
        b->rb->sim_ = nullptr;
        b->rb->physics_ = nullptr;
    }
    for (auto& c : colliders_) {
        removeStandaloneFromWorld(*c);
        c->collider->sim_ = nullptr;
        c->collider->physics_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
    // Done by hand so that the Bullet world is gone before the members, among them the pools it
    // was built on, are destroyed.
    bullet_.reset();
}

void PhysicsWorld::setGravity(vec3 g) {
    settings_.gravity = g;
    // With no Bullet world yet the stored value is enough: ensureBulletWorld and applyBodySettings
    // read it when things are built.
    if (!bullet_) return;
    bullet_->dynamics().setGravity(toBt(g));
    // The world call skips sleeping bodies; they must fall too once woken.
    for (auto& b : bodies_)
        if (b->body && b->rb->useGravity() && !b->rb->isKinematic()) b->body->setGravity(toBt(g));
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::attach(Rigidbody& rb) {
    assert(!rb.sim_ && "PhysicsWorld::attach: the Rigidbody is already registered");
    auto b = std::make_unique<SimBody>();
    b->rb = &rb;
    b->ref = rb.refAs<Rigidbody>();
    // Bodies and colliders share one rising counter, so ids follow registration order. A component
    // detached and attached again gets a new, higher id.
    b->id = nextId_++;
    // The raw value is kept next to the checked one so that a bad layer is logged once per change.
    // With layer 40, rawLayer is 40 and layer is 0; detectChanges compares 40 with 40 and stays
    // quiet.
    b->rawLayer = rb.gameObject().layer();
    b->layer = layerOf(rb.gameObject());
    rb.sim_ = b.get();
    bodies_.push_back(std::move(b));
    structureDirty_ = true;
}

void PhysicsWorld::detach(Rigidbody& rb) {
    SimBody* b = rb.sim_;
    if (!b) return;
    // A copy, because dropConstraint erases each joint from b->joints while this loop runs.
    std::vector<SimJoint*> joints = b->joints;
    for (SimJoint* j : joints) dropConstraint(*j);
    for (SimCollider* s : b->solids) {
        // The colliders stay registered and keep their built shapes; the next resolveOwner gives
        // them a new owner, makes them static or parks them.
        s->body = nullptr;
        s->childIndex = -1;
    }
    for (SimCollider* t : b->triggers) {
        t->body = nullptr;
        removeStandaloneFromWorld(*t);  // its pair filter looked at the body
    }
    removeBodyFromWorld(*b);
    // Cleared before the next structure pass, where resolveOwner and resolveJoint read rb.sim_ to
    // decide whether the body is simulated.
    rb.sim_ = nullptr;
    eraseRecord(bodies_, b);
    structureDirty_ = true;
}

void PhysicsWorld::attach(Collider& c) {
    assert(!c.sim_ && "PhysicsWorld::attach: the collider is already registered");
    auto s = std::make_unique<SimCollider>();
    s->collider = &c;
    s->ref = c.refAs<Collider>();
    s->id = nextId_++;
    s->trigger = c.isTrigger();
    s->rawLayer = c.gameObject().layer();
    s->layer = layerOf(c.gameObject());
    c.sim_ = s.get();
    colliders_.push_back(std::move(s));
    structureDirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
    SimCollider* s = c.sim_;
    if (!s) return;
    // The body may point at this collider's shape, directly or through its compound, so the link
    // is cut before the record goes.
    unlinkFromBody(*s);
    removeStandaloneFromWorld(*s);
    c.sim_ = nullptr;
    eraseRecord(colliders_, s);
    structureDirty_ = true;
}

void PhysicsWorld::attach(Joint& j) {
    assert(!j.sim_ && "PhysicsWorld::attach: the joint is already registered");
    auto s = std::make_unique<SimJoint>();
    s->joint = &j;
    j.sim_ = s.get();
    joints_.push_back(std::move(s));
    structureDirty_ = true;
}

void PhysicsWorld::detach(Joint& j) {
    SimJoint* s = j.sim_;
    if (!s) return;
    // Unlike the other detach calls this one asks for no structure pass, since no other record is
    // built from a joint.
    dropConstraint(*s);
    j.sim_ = nullptr;
    eraseRecord(joints_, s);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    SimCollider* s = c.sim_;
    if (!s) return;
    // Rebuilt from scratch at the next structure pass, in whichever role it now has.
    unlinkFromBody(*s);
    removeStandaloneFromWorld(*s);
    // Must come after unlinkFromBody, which uses the old flag to pick the list, solids or
    // triggers, that holds this collider.
    s->trigger = c.isTrigger();
    // Makes buildShapeOf read the centre and scale again. A new centre leaves the object's matrix
    // as it was, so detectChanges alone would not notice it.
    s->shapeDirty = true;
    s->frameChanged = true;
    structureDirty_ = true;
}

void PhysicsWorld::jointChanged(Joint& j) {
    if (!j.sim_) return;
    // With the constraint gone, resolveJoint cannot take its early return and builds a new one.
    // Frames still stored in the joint are used again, so the bodies keep their relative rest
    // pose.
    dropConstraint(*j.sim_);
    structureDirty_ = true;
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& rb) {
    SimBody* b = rb.sim_;
    if (!b || !b->body || !b->inWorld) return;  // applied when built
    // Before the removal, because dynamicBodies lists only bodies that are in the world and would
    // leave this one out of its own island.
    wakeIsland(*b);
    // Mass and flags are changed out of the world, where Bullet expects them to change.
    removeBodyFromWorld(*b);
    // applyMass comes before applyBodySettings, since Bullet works out the gravity force from the
    // current mass.
    applyMass(*b);
    applyBodySettings(*b);
    addBodyToWorld(*b);
    b->body->activate(true);
}

// ---- structure ----------------------------------------------------------------------

void PhysicsWorld::ensureBulletWorld() {
    if (bullet_) return;
    bullet_ = std::make_unique<detail::BulletWorld>(*pools_, settings_.gravity, settings_.solverIterations);
    // Makes the next physicsStep rebuild once more before it steps, even if queries have already
    // used this world.
    worldStepped_ = false;
}

void PhysicsWorld::rebuildBulletWorld() {
    // Everything is taken out while bullet_ still exists, since the removal helpers call into it.
    // The records keep their Bullet bodies and shapes, so poses and velocities carry over into the
    // new world.
    for (auto& j : joints_) dropConstraint(*j);
    for (auto& b : bodies_) removeBodyFromWorld(*b);
    for (auto& c : colliders_) removeStandaloneFromWorld(*c);
    bullet_.reset();
    // Touching pairs are forgotten without end events; a pair still touching after the rebuild is
    // reported as a new begin.
    contacts_->clear();
    for (auto& b : bodies_) {
        b->stepped = false;
        b->latched = false;
        b->restSteps = 0;
    }
    for (auto& c : colliders_) c->stepped = false;
    structureDirty_ = true;
    ensureStructure();
}

void PhysicsWorld::reset() {
    rebuildBulletWorld();
}

int PhysicsWorld::layerOf(const GameObject& o) {
    int l = o.layer();
    if (l >= 0 && l < PhysicsLayers::kCount) return l;
    world_.log().error("physics: object '" + o.name() + "' has layer " + std::to_string(l) +
                       ", outside [0, 32); it collides as Default");
    return 0;
}

namespace {
bool sameScale(vec3 a, vec3 b) {
    vec3 d = glm::abs(a - b);
    vec3 m = glm::max(glm::abs(a), glm::abs(b));
    // The tolerance is relative and per axis. From 2 to 2.001 the difference 0.001 exceeds 0.0002,
    // so the shape is rebuilt, while 1 to 1.00005 passes as equal. Signs count: 1 and -1 differ.
    // Two zeros are equal because the test is <=.
    return d.x <= 1e-4f * m.x && d.y <= 1e-4f * m.y && d.z <= 1e-4f * m.z;
}

/// Whether the objects recorded from a collider up to its owner are still parent and child.
/// Stops at the first broken link: objects past it may be gone.
bool chainIntact(const SimCollider& c) {
    // For a collider on a hand whose Rigidbody is on the arm, the chain is [hand, arm] and one
    // link is tested. Where the arm itself hangs does not matter, as that cannot change the owner.
    // Writing i + 1 < size keeps an empty chain from wrapping around.
    for (size_t i = 0; i + 1 < c.chain.size(); ++i)
        if (c.chain[i]->parent() != c.chain[i + 1]) return false;
    // A static collider's chain ends at a top-level object, which must still be one.
    return c.body || c.parked || c.chain.empty() || c.chain.back()->parent() == nullptr;
}
}  // namespace

void PhysicsWorld::detectChanges() {
    if (layers_.version() != layersVersion_) {
        layersVersion_ = layers_.version();
        refreshFilters();
    }
    for (auto& cp : colliders_) {
        SimCollider& c = *cp;
        const GameObject& obj = c.collider->gameObject();
        // Re-parenting anywhere between the collider and its owner can change the owner.
        if (!chainIntact(c)) structureDirty_ = true;
        if (obj.layer() != c.rawLayer) {
            c.rawLayer = obj.layer();
            int l = layerOf(obj);
            if (l != c.layer) {
                c.layer = l;
                if (c.inWorld) {
                    // Bodies resting on scenery may lose their support when its layer changes, so
                    // they are woken while the contacts are still listed.
                    if (!c.body) wakeTouching(c.object.get());
                    setFilter(bullet_->dynamics(), *c.object, int(PhysicsLayers::bit(l)), int(layers_.collisionMask(l)));
                }
                if (c.body) {
                    // Collected again from nothing, because another solid may still use the old
                    // layer. Solids on layers 1 and 3 give 0b1010; moving the second to layer 1
                    // gives 0b0010.
                    c.body->colliderLayers = 0;
                    for (SimCollider* s : c.body->solids) c.body->colliderLayers |= PhysicsLayers::bit(s->layer);
                }
            }
        }
        const mat4& m = obj.transform().localToWorldMatrix();
        // The world matrix also changes when an ancestor moves or when writeBack moves the body,
        // so frameChanged means only that the collider may have moved; syncPoses checks whether it
        // moved relative to its body.
        if (m != c.lastMatrix) {
            c.lastMatrix = m;
            c.frame = frameOf(obj, m, c.collider->center());
            c.frameChanged = true;
            // Dimensions are built into the shape, so a new scale needs a rebuild, while a plain
            // move only needs a new pose. A collider with no shape yet is skipped, as it will be
            // built at the current scale.
            if (c.built.shape && !sameScale(c.frame.scale, c.builtScale)) {
                c.shapeDirty = true;
                if (c.body && !c.trigger) {
                    c.body->shapeDirty = true;
                    removeBodyFromWorld(*c.body);  // rebuilt in the structure pass below
                }
                structureDirty_ = true;
            }
        }
    }
    for (auto& bp : bodies_) {
        SimBody& b = *bp;
        const GameObject& obj = b.rb->gameObject();
        if (obj.layer() == b.rawLayer) continue;
        b.rawLayer = obj.layer();
        int l = layerOf(obj);
        if (l == b.layer) continue;
        b.layer = l;
        // A body without solids stays at group 0 and mask 0. Its new layer is only recorded, and
        // addBodyToWorld uses it once there are colliders.
        if (b.inWorld && !b.solids.empty()) {
            setFilter(bullet_->dynamics(), *b.body, int(PhysicsLayers::bit(l)), int(layers_.collisionMask(l)));
            wakeIsland(b);
        }
    }
}

void PhysicsWorld::refreshFilters() {
    if (!bullet_) return;
    for (auto& b : bodies_)
        if (b->inWorld && !b->solids.empty()) {
            setFilter(bullet_->dynamics(), *b->body, int(PhysicsLayers::bit(b->layer)), int(layers_.collisionMask(b->layer)));
            // The body may be asleep on something it no longer collides with.
            b->body->activate(true);
        }
    for (auto& c : colliders_)
        if (c->inWorld)
            setFilter(bullet_->dynamics(), *c->object, int(PhysicsLayers::bit(c->layer)), int(layers_.collisionMask(c->layer)));
}

void PhysicsWorld::ensureStructure() {
    if (!structureDirty_) return;
    // Cleared before the work, so that a change made during the pass, such as an unlinkFromBody in
    // resolveOwner, asks for another one.
    structureDirty_ = false;
    ensureBulletWorld();
    // All owners are settled before any body is built, since a compound needs the complete solids
    // list of its body.
    for (auto& c : colliders_) resolveOwner(*c);
    for (auto& b : bodies_)
        if (b->shapeDirty || !b->inWorld) buildBody(*b);
    for (auto& c : colliders_) {
        // Triggers have an object of their own even when they ride a body, so that they add
        // nothing to its compound or inertia. Parked colliders get none.
        bool standalone = !c->parked && (c->trigger || !c->body);
        if (standalone && (c->shapeDirty || !c->inWorld)) buildStandalone(*c);
    }
    for (auto& j : joints_) resolveJoint(*j);
}

void PhysicsWorld::resolveOwner(SimCollider& c) {
    Collider& col = *c.collider;
    Rigidbody* rb = col.gameObject().getComponentInParent<Rigidbody>();
    SimBody* want = rb ? rb->sim_ : nullptr;
    // Under a Rigidbody that is not simulated, the collider is not simulated either.
    bool parked = rb != nullptr && (want == nullptr || col.staticOnly());
    // Logged once per registration; without the flag each structure pass would repeat it.
    if (parked && want && !c.reportedMisplaced) {
        c.reportedMisplaced = true;
        world_.log().error("physics: the mesh collider on '" + col.gameObject().name() +
                           "' is under a Rigidbody; triangle meshes are static only, so it is left out");
    }
    if (parked) want = nullptr;
    if (want != c.body || parked != c.parked) {
        unlinkFromBody(c);
        // A trigger also has to leave on a change of owner, because buildStandalone chooses its
        // activation state from c.body.
        removeStandaloneFromWorld(c);
        c.body = want;
        c.parked = parked;
        if (want) {
            // Children in creation order, so that a rebuilt compound comes out the same.
            auto& list = c.trigger ? want->triggers : want->solids;
            // Inserts before the first higher id: adding 7 to the ids 4 and 9 gives 4, 7, 9. The
            // first solid also supplies the body's material, so the order is visible in behaviour.
            auto at = std::find_if(list.begin(), list.end(), [&](const SimCollider* o) { return o->id > c.id; });
            list.insert(at, &c);
            if (!c.trigger) {
                removeBodyFromWorld(*want);
                want->shapeDirty = true;
            }
        }
    }
    // Recorded for chainIntact, up to and including the object of the nearest Rigidbody, or up to
    // the top-level object when there is none.
    c.chain.clear();
    const GameObject* stop = rb ? &rb->gameObject() : nullptr;
    for (GameObject* o = &col.gameObject(); o; o = o->parent()) {
        c.chain.push_back(o);
        if (o == stop) break;
    }
}

void PhysicsWorld::unlinkFromBody(SimCollider& c) {
    SimBody* b = c.body;
    if (!b) return;
    c.body = nullptr;
    c.childIndex = -1;
    // A trigger is not part of the compound, so the body can stay in the world unchanged.
    if (c.trigger) {
        eraseValue(b->triggers, &c);
        removeStandaloneFromWorld(c);
        return;
    }
    eraseValue(b->solids, &c);
    // The body's compound points at this collider's shape: take it out of Bullet now, and
    // rebuild it at the next structure pass.
    removeBodyFromWorld(*b);
    // The body may point at the compound freed on the next line, or straight at this collider's
    // shape; the placeholder gives it a valid shape until buildBody runs.
    if (b->body) b->body->setCollisionShape(&b->placeholder);
    b->compound.reset();
    b->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::removeBodyFromWorld(SimBody& b) {
    if (!b.inWorld) return;
    bullet_->dynamics().removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::removeStandaloneFromWorld(SimCollider& c) {
    if (!c.inWorld) return;
    // Must come before the removal, which releases the manifolds that wakeTouching searches.
    wakeTouching(c.object.get());
    bullet_->dynamics().removeCollisionObject(c.object.get());
    c.inWorld = false;
}

namespace {
void buildShapeOf(SimCollider& c) {
    const GameObject& obj = c.collider->gameObject();
    const mat4& m = obj.transform().localToWorldMatrix();
    c.lastMatrix = m;
    c.frame = frameOf(obj, m, c.collider->center());
    // Replaces the previous shape, so nothing in use may still point at it. buildBody switches to
    // the placeholder and drops the compound first; buildStandalone takes the object out of the
    // world first.
    c.built = c.collider->buildShape(c.frame.scale);
    c.builtScale = c.frame.scale;
    c.shapeDirty = false;
    c.frameChanged = true;
}

// Half the smallest side of the bounding box in the shape's own axes. Half extents of 1, 0.1 and
// 0.5 give 0.1.
float thinnestHalfExtent(const btCollisionShape& s) {
    btVector3 lo, hi;
    s.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}
}  // namespace

void PhysicsWorld::buildBody(SimBody& b) {
    removeBodyFromWorld(b);
    if (b.body) b.body->setCollisionShape(&b.placeholder);
    b.compound.reset();
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    // A body that already exists keeps its simulated pose; a move of its transform that is still
    // pending is applied by syncPoses, not here.
    btTransform pose = b.body ? b.body->getWorldTransform() : detail::toBt(t.position(), t.rotation());
    // Child frames are measured against the transform, as the collider frames are.
    btTransform inv = detail::toBt(t.position(), t.rotation()).inverse();

    b.colliderLayers = 0;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        SimCollider& s = *b.solids[i];
        if (s.shapeDirty || !s.built.shape) buildShapeOf(s);
        // The collider's pose seen from the body: with the body at x = 5 and the collider at x =
        // 7, both unrotated, the relative x is 2.
        s.relative = inv * toBt(s.frame);
        s.frameChanged = false;
        b.colliderLayers |= PhysicsLayers::bit(s.layer);
    }
    btCollisionShape* shape = &b.placeholder;
    // A single shape sitting exactly on the body is used as it is, which spares the compound. A
    // childIndex of -1 marks that there is no compound child to update.
    if (b.solids.size() == 1 && isIdentity(b.solids[0]->relative)) {
        shape = b.solids[0]->built.shape.get();
        b.solids[0]->childIndex = -1;
    } else if (!b.solids.empty()) {
        // The flag turns on Bullet's tree over the children, here for more than 8 of them.
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            b.compound->addChildShape(b.solids[i]->relative, b.solids[i]->built.shape.get());
            b.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = b.compound.get();
    }

    // An existing btRigidBody is kept and only its shape is swapped, because constraints refer to
    // its address and it carries the velocity.
    if (!b.body) {
        b.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), shape);
        b.body = std::make_unique<btRigidBody>(info);
        // The tag tells which record the user pointer leads to: kTagBody a SimBody, kTagStandalone
        // a SimCollider. The address holds while bodies_ grows, since the vector stores pointers
        // to the records.
        b.body->setUserPointer(&b);
        b.body->setUserIndex(detail::kTagBody);
        // Set only for a new body, so that the next syncPoses does not take its starting pose for
        // a move.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
    } else {
        b.body->setCollisionShape(shape);
    }
    // The order counts: the inertia comes from the shape just set, and adding comes last because
    // Bullet looks at mass and flags when it takes a body in.
    applyMass(b);
    applyBodySettings(b);
    addBodyToWorld(b);
    b.shapeDirty = false;
    // A body whose colliders changed starts awake, so it settles on its new shape.
    b.latched = false;
    b.restSteps = 0;
    b.body->activate(true);
}

void PhysicsWorld::addBodyToWorld(SimBody& b) {
    int group = 0, mask = 0;  // no enabled collider: simulated, but touching nothing
    if (!b.solids.empty()) {
        group = int(PhysicsLayers::bit(b.layer));
        mask = int(layers_.collisionMask(b.layer));
    }
    ensureBulletWorld();
    bullet_->dynamics().addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
}

void PhysicsWorld::applyMass(SimBody& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!b.solids.empty()) {
        btVector3 i(0, 0, 0);
        // Computed for a mass of 1 and scaled below, as inertia grows in proportion to mass.
        // Without solids the previous value stays, since the placeholder says nothing about the
        // body.
        body.getCollisionShape()->calculateLocalInertia(1, i);
        // Raise the smallest moments: thin limbs otherwise spin up from tiny impulses.
        float largest = std::max({i.x(), i.y(), i.z()});
        // Moments (0.01, 0.4, 0.4) with a ratio of 0.1 give a floor of 0.04 and so (0.04, 0.4,
        // 0.4); at 3 kg the body gets (0.12, 1.2, 1.2).
        float floor = largest * rb.minInertiaRatio();
        b.inertiaPerKg = btVector3(std::max(i.x(), floor), std::max(i.y(), floor), std::max(i.z(), floor));
    }
    if (rb.isKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats mass 0 as infinite, so contacts and forces cannot push a kinematic body.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass(), b.inertiaPerKg * rb.mass());
    }
    // The world-space inertia depends on the rotation and would otherwise keep the old values
    // until Bullet next refreshes it.
    body.updateInertiaTensor();
}

void PhysicsWorld::applyBodySettings(SimBody& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(settings_.gravity));
    } else {
        // Both lines are needed: the flag stops Bullet from giving the body the world's gravity
        // when it is added or gravity changes, and the zero clears what it has now.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(rb.linearDamping(), rb.angularDamping());
    glm::bvec3 fp = rb.freezePosition(), fr = rb.freezeRotation();
    // A factor of 0 cancels motion along that world axis: freezing y alone gives (1, 0, 1).
    body.setLinearFactor(btVector3(fp.x ? 0 : 1, fp.y ? 0 : 1, fp.z ? 0 : 1));
    body.setAngularFactor(btVector3(fr.x ? 0 : 1, fr.y ? 0 : 1, fr.z ? 0 : 1));
    float thin = 0;
    if (rb.continuousCollision() && !b.solids.empty()) {
        thin = thinnestHalfExtent(*b.solids[0]->built.shape);
        for (SimCollider* s : b.solids) thin = std::min(thin, thinnestHalfExtent(*s->built.shape));
    }
    // A threshold of 0 turns the sweep off. With a thinnest half extent of 0.1 m, a body that
    // moves more than 0.1 m in one step is swept with a sphere of radius 0.08 m; at 60 steps per
    // second that means above 6 m/s.
    body.setCcdMotionThreshold(thin);
    body.setCcdSweptSphereRadius(0.8f * thin);
    PhysicsMaterial m = b.solids.empty() ? PhysicsMaterial{} : b.solids[0]->collider->material();
    body.setFriction(m.friction);
    body.setRestitution(m.bounciness);
    body.setRollingFriction(m.rollingFriction);
}

void PhysicsWorld::buildStandalone(SimCollider& c) {
    removeStandaloneFromWorld(c);
    if (c.shapeDirty || !c.built.shape) buildShapeOf(c);
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(detail::kTagStandalone);
    }
    c.object->setCollisionShape(c.built.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the contacts of such an object, which entry events need, but does not
    // push anything apart.
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    const PhysicsMaterial& m = c.collider->material();
    c.object->setFriction(m.friction);
    c.object->setRestitution(m.bounciness);
    c.object->setRollingFriction(m.rollingFriction);
    c.object->setWorldTransform(toBt(c.frame));
    c.frameChanged = false;
    // Static scenery sleeps so that resting bodies skip it; a trigger riding a body stays
    // awake so that it sees sleeping bodies and scenery too.
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ensureBulletWorld();
    bullet_->dynamics().addCollisionObject(c.object.get(), int(PhysicsLayers::bit(c.layer)),
                                           int(layers_.collisionMask(c.layer)));
    c.inWorld = true;
}

void PhysicsWorld::resolveJoint(SimJoint& j) {
    Joint& jt = *j.joint;
    Rigidbody* rbA = jt.gameObject().getComponent<Rigidbody>();
    Rigidbody* rbB = jt.connectedBody();
    SimBody* a = rbA ? rbA->sim_ : nullptr;
    SimBody* b = rbB ? rbB->sim_ : nullptr;
    if (!rbA && !j.reportedNoBody) {
        j.reportedNoBody = true;
        world_.log().error("physics: the joint on '" + jt.gameObject().name() +
                           "' needs a Rigidbody on the same object; it does nothing");
    }
    // hasConnection_ remembers that a partner was named. A joint whose partner is gone or disabled
    // therefore stays idle instead of being tied to the world, which is what a null partner means
    // otherwise.
    bool partnerOk = jt.hasConnection_ ? b && b->inWorld : true;
    // Also rejects a joint that connects a body to itself.
    bool ok = a && a->inWorld && partnerOk && a != b;
    if (!ok) {
        dropConstraint(j);
        return;
    }
    // A constraint between the same two bodies is kept, so repeated structure passes leave running
    // joints alone.
    if (j.constraint && j.a == a && j.b == b) return;
    dropConstraint(j);
    j.a = a;
    j.b = b;
    // Listed with both bodies, so that detaching either one can drop the constraint before its
    // Bullet body is freed.
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);

    const btTransform& poseA = a->body->getWorldTransform();
    if (!jt.frames_) {
        // One world frame, expressed in both bodies' spaces: a mismatch would make the
        // solver yank the bodies together on the first step.
        Transform& t = jt.transform();
        vec3 main = glm::normalize(jt.axis());
        // Removes the part of the secondary axis that lies along the main one: main (1, 0, 0) and
        // secondary (1, 1, 0) leave (0, 1, 0). If almost nothing is left, the two were parallel
        // and a world axis well away from main takes over.
        vec3 second = jt.secondaryAxis() - glm::dot(jt.secondaryAxis(), main) * main;
        if (glm::dot(second, second) < 1e-10f) {
            second = std::abs(main.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0);
            second -= glm::dot(second, main) * main;
        }
        second = glm::normalize(second);
        glm::mat3 axes;
        int k = jt.mainFrameAxis();
        // Filling the columns cyclically keeps the frame right-handed, which quat_cast needs. With
        // k = 2 the main axis is z, the second is x, and y is their cross product z × x.
        axes[k] = main;
        axes[(k + 1) % 3] = second;
        axes[(k + 2) % 3] = glm::cross(main, second);
        btTransform world = detail::toBt(t.transformPoint(jt.anchor()), t.rotation() * glm::quat_cast(axes));
        btTransform localA = poseA.inverse() * world;
        // Without a partner, frame B stays in world coordinates, which fixes the joint to a point
        // of the world.
        btTransform localB = b ? b->body->getWorldTransform().inverse() * (poseA * localA) : poseA * localA;
        jt.frames_ = Joint::Frames{toGlm(localA.getOrigin()), toGlm(localB.getOrigin()), toGlm(localA.getRotation()),
                                   toGlm(localB.getRotation())};
    }
    btTransform frameA = detail::toBt(jt.frames_->posA, jt.frames_->rotA);
    btTransform frameB = detail::toBt(jt.frames_->posB, jt.frames_->rotB);
    j.constraint = jt.buildConstraint(*a->body, b ? b->body.get() : nullptr, frameA, frameB);
    jt.applyLimits(*j.constraint);
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    bullet_->dynamics().addConstraint(j.constraint.get(), !jt.enableCollision());
    a->body->activate(true);
    if (b) b->body->activate(true);
}

// Also works on an idle joint, where it changes nothing. The constraint leaves Bullet before it is
// freed, and a and b are cleared because their records may be destroyed next.
void PhysicsWorld::dropConstraint(SimJoint& j) {
    if (j.constraint) {
        if (bullet_) bullet_->dynamics().removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    if (j.a) eraseValue(j.a->joints, &j);
    if (j.b) eraseValue(j.b->joints, &j);
    j.a = j.b = nullptr;
}

// ---- bodies for Rigidbody -----------------------------------------------------------

SimBody* PhysicsWorld::prepare(const Rigidbody& rb) {
    // Builds anything still pending, so a Rigidbody can be used right after it was enabled. The
    // result is null for a body that is not registered.
    ensureStructure();
    SimBody* b = rb.sim_;
    return b && b->body && b->inWorld ? b : nullptr;
}

namespace {
// The candidates for waking and sleeping whole islands. Kinematic bodies are left out;
// settleKinematics puts those to sleep.
std::vector<SimBody*> dynamicBodies(const std::vector<std::unique_ptr<SimBody>>& bodies) {
    std::vector<SimBody*> out;
    out.reserve(bodies.size());
    for (auto& b : bodies)
        if (b->inWorld && !b->rb->isKinematic()) out.push_back(b.get());
    return out;
}
}  // namespace

void PhysicsWorld::wakeIsland(SimBody& b) { detail::wakeIsland(dynamicBodies(bodies_), b); }

void PhysicsWorld::sleepIsland(SimBody& b) {
    if (b.rb->isKinematic()) return;
    detail::sleepIsland(dynamicBodies(bodies_), b);
}

void PhysicsWorld::switchKinematic(SimBody& b, bool kinematic) {
    if (!b.inWorld) return;  // applied when built
    btRigidBody& body = *b.body;
    wakeIsland(b);  // what rests on it must notice
    btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
    removeBodyFromWorld(b);
    // applyMass reads rb.isKinematic() and not the parameter, so the component must already hold
    // the new value when this function is called.
    applyMass(b);
    applyBodySettings(b);
    if (kinematic) {
        // Forces gathered while the body was dynamic must not act on it later, when it is switched
        // back.
        body.clearForces();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Start the derived motion from here, so the first kinematic step is still.
        btTransform x = body.getWorldTransform();
        b.motion->setWorldTransform(x);
        body.setInterpolationWorldTransform(x);
    } else {
        // Keep the velocity Bullet derived from the kinematic motion: no pop, no stop.
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        b.movedThisStep = false;
    }
    b.latched = false;
    b.restSteps = 0;
    body.forceActivationState(ACTIVE_TAG);
    addBodyToWorld(b);
}

// ---- the step -----------------------------------------------------------------------

void PhysicsWorld::wakeTouching(const void* object) {
    if (!bullet_ || !object) return;
    btCollisionDispatcher& d = bullet_->dispatcher();
    std::vector<SimBody*> dyn;
    // Manifolds are matched by address on either side, with no look at their contact points, so a
    // body that is merely close can be woken too.
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == object) other = m->getBody1();
        if (m->getBody1() == object) other = m->getBody0();
        if (!other) continue;
        // The continuous-collision contacts of the last step stay listed until the next
        // one, also for bodies removed (and freed) since: only a body still held is read.
        auto held = std::find_if(bodies_.begin(), bodies_.end(),
                                 [other](const auto& b) { return b->inWorld && b->body.get() == other; });
        if (held != bodies_.end()) {
            SimBody* b = held->get();
            if (!b->rb->isKinematic()) {
                // Gathered at the first match and used again for the rest, since most calls may
                // find nothing to wake.
                if (dyn.empty()) dyn = dynamicBodies(bodies_);
                detail::wakeIsland(dyn, *b);
            }
        }
    }
}

void PhysicsWorld::syncTransforms() {
    detectChanges();
    ensureStructure();
    syncPoses();
}

void PhysicsWorld::syncPoses() {
    if (!bullet_) return;
    btDiscreteDynamicsWorld& w = bullet_->dynamics();
    std::vector<SimBody*> dyn;
    for (auto& bp : bodies_) {
        SimBody& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.rb->transform();
        vec3 p = t.position();
        quat q = t.rotation();
        // Compared exactly with what writeBack stored, so motion written by the simulation does
        // not count as a move by game code.
        bool moved = p != b.lastPosition || q != b.lastRotation;
        bool targeted = b.hasTargetPosition || b.hasTargetRotation;
        if (moved || targeted) {
            const btTransform cur = b.body->getWorldTransform();
            // The transform supplies the pose and each target then overrides its own part: if the
            // object was moved to x = 3 and has a target position x = 5, the body goes to 5 but
            // takes the transform's rotation.
            btTransform x = moved ? detail::toBt(p, q) : cur;
            if (b.hasTargetPosition) x.setOrigin(toBt(b.targetPosition));
            if (b.hasTargetRotation) x.setRotation(toBt(b.targetRotation));
            // The absolute value of the dot product treats q and -q as the same rotation. A moved
            // transform does not qualify, so a teleport goes through even if the target equals the
            // old pose.
            bool samePlace = !moved && x.getOrigin() == cur.getOrigin() &&
                             (!b.hasTargetRotation || std::abs(toBt(b.targetRotation).dot(cur.getRotation())) >= 1 - 1e-7f);
            if (samePlace) {
                // Asked to go where it already is: not a move, so nothing is woken.
            } else if (b.rb->isKinematic()) {
                // A target for the motion state: Bullet derives the velocity that carries riders.
                b.motion->setWorldTransform(x);
                b.body->setWorldTransform(x);  // for queries before the step; the step reads the same
                b.body->forceActivationState(ACTIVE_TAG);
                b.movedThisStep = true;
                // A target exists only on the Bullet side so far, so writeBack must copy it to the
                // transform, also for a kinematic body. After a plain transform move there is
                // nothing to copy.
                b.writeTarget = b.writeTarget || targeted;
            } else {
                b.body->setWorldTransform(x);
                // A teleport sets the interpolation pose and the motion state as well, so that
                // nothing blends from the old place.
                b.body->setInterpolationWorldTransform(x);
                b.motion->setWorldTransform(x);
                if (dyn.empty()) dyn = dynamicBodies(bodies_);
                detail::wakeIsland(dyn, b);
                b.writeTarget = b.writeTarget || targeted;
            }
            // Lets queries find the body at its new place before the next step.
            w.updateSingleAabb(b.body.get());
            if (moved) {
                b.lastPosition = p;
                b.lastRotation = q;
            }
            b.hasTargetPosition = b.hasTargetRotation = false;
        }
        // Colliders on other objects than the body's may move relative to it.
        if (!b.compound) {
            for (SimCollider* s : b.solids)
                if (std::exchange(s->frameChanged, false) && &s->collider->gameObject() != &b.rb->gameObject()) {
                    btTransform rel = detail::toBt(p, q).inverse() * toBt(s->frame);
                    if (!nearlyEqual(rel, s->relative)) {
                        // A single shape that no longer sits at the origin needs a compound.
                        b.shapeDirty = true;
                        removeBodyFromWorld(b);
                        structureDirty_ = true;
                    }
                }
        } else {
            bool changed = false;
            for (SimCollider* s : b.solids) {
                if (!s->frameChanged) continue;
                s->frameChanged = false;
                if (&s->collider->gameObject() == &b.rb->gameObject()) continue;
                btTransform rel = detail::toBt(p, q).inverse() * toBt(s->frame);
                if (!nearlyEqual(rel, s->relative)) {
                    s->relative = rel;
                    // Passing false puts off the bounds, which are computed once after the loop
                    // however many children moved.
                    b.compound->updateChildTransform(s->childIndex, rel, false);
                    changed = true;
                }
            }
            if (changed) {
                b.compound->recalculateLocalAabb();
                w.updateSingleAabb(b.body.get());
                b.body->activate(true);
            }
        }
    }
    if (structureDirty_) {
        ensureStructure();  // a body that needs a compound now
    }
    for (auto& cp : colliders_) {
        SimCollider& c = *cp;
        // Solids carried by a body have no object of their own in the world, so this reaches only
        // static colliders and triggers.
        if (!c.inWorld || !c.frameChanged) continue;
        c.frameChanged = false;
        if (!c.body) wakeTouching(c.object.get());  // scenery moved away from sleeping bodies
        c.object->setWorldTransform(toBt(c.frame));
        w.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::writeBack() {
    std::vector<std::pair<int, SimBody*>> order;
    std::vector<const GameObject*> written;
    for (auto& bp : bodies_) {
        SimBody& b = *bp;
        if (!b.inWorld) continue;
        // Sleeping bodies have not moved, and kinematic ones are driven by their transform, so
        // those are written only when a target moved them.
        bool dynamicMoving = !b.rb->isKinematic() && b.body->isActive();
        if (dynamicMoving || b.writeTarget) order.emplace_back(depthOf(b.rb->gameObject()), &b);
    }
    if (order.empty()) return;
    for (auto& [d, b] : order) written.push_back(&b->rb->gameObject());
    // A sleeping body below a moving one was carried along by the hierarchy: put it back.
    for (auto& bp : bodies_) {
        SimBody& b = *bp;
        // A kinematic body carried along by a moving parent is not put back; the next syncPoses
        // sees the changed transform as a move.
        if (!b.inWorld || b.rb->isKinematic() || b.body->isActive() || b.writeTarget) continue;
        for (const GameObject* p = b.rb->gameObject().parent(); p; p = p->parent())
            if (std::find(written.begin(), written.end(), p) != written.end()) {
                order.emplace_back(depthOf(b.rb->gameObject()), &b);
                break;
            }
    }
    // Parents first, so that moving a parent does not displace a child already written.
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [d, b] : order) {
        const btTransform& x = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.setPosition(toGlm(x.getOrigin()));
        t.setRotation(toGlm(x.getRotation()));
    }
    // A second loop, after all the transforms are set: reading the values back picks up their
    // rounding through the hierarchy, so the exact comparison in syncPoses finds no move.
    for (auto& [d, b] : order) {
        b->lastPosition = b->rb->transform().position();
        b->lastRotation = b->rb->transform().rotation();
        b->writeTarget = false;
    }
}

void PhysicsWorld::settleKinematics() {
    for (auto& bp : bodies_) {
        SimBody& b = *bp;
        if (!b.inWorld || !b.rb->isKinematic()) continue;
        // A kinematic that moved in this step still has velocity, so it stays awake. If it is not
        // moved in the next one, Bullet derives zero velocity and it is put to sleep then.
        if (b.movedThisStep) {
            b.movedThisStep = false;
            continue;
        }
        // Still for a whole step: sleep, so that it stops waking what touches it. (A sleeping
        // kinematic ignores targets, so the next move wakes it first.)
        const btRigidBody& body = *b.body;
        if (body.getActivationState() != ISLAND_SLEEPING && body.getLinearVelocity().isZero() &&
            body.getAngularVelocity().isZero())
            b.body->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::physicsStep(float dt) {
    ++steps_;
    detectChanges();
    ensureStructure();
    bool any = !bodies_.empty() || !colliders_.empty();
    if (!any) return;
    // A world that has not stepped, or whose every object is new, starts afresh: runs
    // must not depend on what an earlier attempt left in Bullet's pools and caches.
    bool survivors = false;
    // An object survives if it was in the world during an earlier step; rebuildBulletWorld clears
    // these marks.
    for (auto& b : bodies_) survivors = survivors || b->stepped;
    for (auto& c : colliders_) survivors = survivors || c->stepped;
    if (!worldStepped_ || !survivors) rebuildBulletWorld();
    syncPoses();
    for (auto& b : bodies_)
        if (b->inWorld) {
            b->velocityBefore = b->body->getLinearVelocity();
            b->angularBefore = b->body->getAngularVelocity();
        }

    // One substep of exactly dt, so no time is left over between calls and poses are not
    // interpolated.
    bullet_->dynamics().stepSimulation(dt, 1, dt);
    worldStepped_ = true;
    for (auto& b : bodies_) b->stepped = b->inWorld;
    for (auto& c : colliders_) c->stepped = c->inWorld;

    writeBack();
    settleKinematics();
    // Runs after writeBack, which passes over sleeping bodies: one put to sleep here has already
    // had its last pose written.
    detail::updateSleep(dynamicBodies(bodies_), {settings_.restSeconds, settings_.limbThresholdFactor, dt});
    deliverEvents();
}

void PhysicsWorld::deliverEvents() {
    std::vector<detail::ContactEvent> events;
    contacts_->update(bullet_->dispatcher(), settings_.contactEndSlop, events);
    // Handlers run now, outside Bullet, and may change anything: each event holds only
    // weak handles, so a side destroyed by an earlier handler is simply skipped.
    for (const detail::ContactEvent& e : events) {
        if (e.kind == detail::ContactEvent::TriggerEnter) {
            // Each side is told about the other, so the info for a describes b, with a's own
            // collider as thisCollider.
            TriggerInfo toA{e.b.object, e.b.collider, e.b.body, e.a.collider};
            TriggerInfo toB{e.a.object, e.a.collider, e.a.body, e.b.collider};
            deliverTo(e.a, toA, &Component::onTriggerEnter);
            deliverTo(e.b, toB, &Component::onTriggerEnter);
            continue;
        }
        ContactInfo toA{e.b.object, e.b.collider, e.b.body, e.a.collider, e.point, e.normalOnB, e.velocityOfAMinusB};
        // The normal and velocity are reversed for b. With a ball a falling at 3 m/s on a floor b,
        // the ball gets normal (0, 1, 0) and velocity (0, -3, 0), the floor (0, -1, 0) and (0, 3,
        // 0).
        ContactInfo toB{e.a.object, e.a.collider, e.a.body, e.b.collider, e.point, -e.normalOnB, -e.velocityOfAMinusB};
        auto hook = e.kind == detail::ContactEvent::Begin ? &Component::onContactBegin : &Component::onContactEnd;
        deliverTo(e.a, toA, hook);
        deliverTo(e.b, toB, hook);
    }
}

// ---- queries ------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    float len = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused along with zero and negative values. An infinite
    // maxDistance is allowed, as it is cut to the world's extent below.
    if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len)) return std::nullopt;
    syncTransforms();
    if (!bullet_) return std::nullopt;
    vec3 dir = direction / len;
    // An endless ray is cut where the world's contents end.
    btVector3 lo, hi;
    bullet_->broadphase().getBroadphaseAabb(lo, hi);
    vec3 l = toGlm(lo), h = toGlm(hi);
    // The distance per axis to the farther side of the world's bounds. From the centre of bounds
    // reaching 10 each way this is (10, 10, 10), length 17.3, so the ray is cut at 18.3.
    vec3 far = glm::max(glm::abs(l - origin), glm::abs(h - origin));
    float reach = glm::length(far) + 1.0f;
    float length = std::min(maxDistance, reach);
    auto r = detail::castRay(bullet_->dynamics(), origin, dir, length, mask, triggers == QueryTriggers::Hit);
    if (!r) return std::nullopt;
    RaycastHit hit;
    hit.collider = r->collider->collider;
    hit.object = &hit.collider->gameObject();
    // Null for static colliders. The hit holds raw pointers, so it must not be kept past the life
    // of these objects.
    hit.rigidbody = r->collider->body ? r->collider->body->rb : nullptr;
    hit.point = r->point;
    hit.normal = r->normal;
    hit.distance = r->distance;
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(vec3 centre, float radius, LayerMask mask) {
    // Also refuses a NaN radius, before anything is synchronised.
    if (!(radius > 0)) return {};
    syncTransforms();
    if (!bullet_) return {};
    std::vector<Collider*> out;
    for (SimCollider* s : detail::sphereOverlap(bullet_->dynamics(), centre, radius, mask)) out.push_back(s->collider);
    return out;
}

}  // namespace tumble
