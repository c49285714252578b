#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

class Collider;
class Rigidbody;

/// A contact between two solid colliders, as handed to Component::onContactBegin and
/// onContactEnd of the components on this collider's object (and on the object of the
/// Rigidbody it belongs to, when that is another object). Every handle may read empty:
/// an end can be reported after the other side was destroyed.
struct ContactInfo {
    Ref<GameObject> otherObject;    ///< object that carries the other collider
    Ref<Collider> otherCollider;
    Ref<Rigidbody> otherRigidbody;  ///< body of the other collider; empty for a static one
    Ref<Collider> thisCollider;     ///< the collider of the receiving side
    vec3 point{0};                  ///< world point between the two surfaces (deepest point)
    vec3 normal{0};                 ///< unit world normal from the other collider toward this one
    vec3 relativeVelocity{0};       ///< this side's velocity minus the other's, at the start

    GameObject* other() const { return otherObject.get(); }
};

/// A solid collider entering a trigger collider, as handed to Component::onTriggerEnter on
/// both sides: the trigger's side sees the entering collider as `otherCollider`, the entering
/// side sees the trigger.
struct TriggerInfo {
    Ref<GameObject> otherObject;
    Ref<Collider> otherCollider;
    Ref<Rigidbody> otherRigidbody;
    Ref<Collider> thisCollider;

    GameObject* other() const { return otherObject.get(); }
};

}  // namespace tumble
