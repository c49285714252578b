#pragma once
// What the simulation keeps for each physics component: the Bullet objects (owned here,
// freed by PhysicsWorld) and the values last synchronised with the scene. Internal to
// engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/built_shape.h"
#include "engine/physics/physics_layers.h"

namespace tumble {
class Collider;
class Joint;
class Rigidbody;
}  // namespace tumble

namespace tumble::detail {

/// Tag in btCollisionObject::getUserIndex() saying what getUserPointer() points at.
enum SimTag : int { kTagBody = 1, kTagStandalone = 2 };

struct SimBody;

/// Placement of a collider in the world: a proper rotation, plus the signed scale that
/// carries any mirroring of its object.
struct ColliderFrame {
    vec3 position{0};
    quat rotation = identityRotation();
    vec3 scale{1};
};

struct SimCollider {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint32_t id = 0;  // creation order; orders contact pairs
    bool trigger = false;

    // Owner: the body this collider rides with (solid child or attached trigger), or none.
    SimBody* body = nullptr;
    bool parked = false;             // under a Rigidbody that is not simulated, or not allowed there
    std::vector<GameObject*> chain;  // its object up to the owner's object (or the root), to see re-parenting

    BuiltShape built;
    bool shapeDirty = true;
    vec3 builtScale{0};
    int childIndex = -1;  // index in the body's compound; -1 when the body uses the shape itself

    // A standalone collision object (static solid, or any trigger), in the world when inWorld.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool stepped = false;  // has been through a step of the current Bullet world
    bool reportedMisplaced = false;  // a static-only shape under a body was reported

    mat4 lastMatrix{0};   // the object's world matrix when `frame` was computed
    ColliderFrame frame;  // world placement from lastMatrix
    bool frameChanged = true;
    btTransform relative = btTransform::getIdentity();  // frame in the body's space (solid children)
    int layer = 0;     // in [0, 32)
    int rawLayer = 0;  // the object's layer as last seen, so a bad one is reported once
};

struct SimJoint;

struct SimBody {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    std::uint32_t id = 0;

    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btSphereShape placeholder{0.1f};  // stands in while the body has no enabled collider
    std::vector<SimCollider*> solids;    // compound children, in order
    std::vector<SimCollider*> triggers;  // triggers that ride with the body
    std::vector<SimJoint*> joints;
    bool shapeDirty = true;
    bool inWorld = false;
    bool stepped = false;  // has been through a step of the current Bullet world
    LayerMask colliderLayers = 0;  // union of its solids' layers, for query prefilters
    btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};  // kept while no collider is enabled

    // Synchronisation with the transform.
    vec3 lastPosition{0};
    quat lastRotation = identityRotation();
    int layer = 0;     // in [0, 32)
    int rawLayer = 0;  // the object's layer as last seen
    bool writeTarget = false;  // kinematic: a movePosition/moveRotation target to write back
    bool hasTargetPosition = false, hasTargetRotation = false;
    vec3 targetPosition{0};
    quat targetRotation = identityRotation();
    bool movedThisStep = false;  // kinematic: given a new target for this step
    btVector3 velocityBefore{0, 0, 0}, angularBefore{0, 0, 0};  // at the start of the last step

    // Sleep: latched by the sleep tracker; restSteps counts consecutive quiet steps.
    bool latched = false;
    int restSteps = 0;
    int heldSteps = 0;  // consecutive steps its swept motion was stopped where it stood
};

struct SimJoint {
    Joint* joint = nullptr;
    SimBody* a = nullptr;
    SimBody* b = nullptr;  // nullptr: tied to the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool reportedNoBody = false;
};

}  // namespace tumble::detail

namespace tumble::detail {

/// The collider behind a Bullet collision object and a child index reported with a contact
/// point or ray hit (the compound child, or anything for a single shape), or nullptr.
inline SimCollider* colliderAt(const btCollisionObject* o, int index) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kTagStandalone) return static_cast<SimCollider*>(o->getUserPointer());
    if (o->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<SimBody*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[index] : nullptr;
}

/// Layers of the colliders a collision object stands for.
inline LayerMask layersOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagStandalone) return PhysicsLayers::bit(static_cast<SimCollider*>(o->getUserPointer())->layer);
    if (o->getUserIndex() == kTagBody) return static_cast<SimBody*>(o->getUserPointer())->colliderLayers;
    return 0;
}

}  // namespace tumble::detail
