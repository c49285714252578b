#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Hit };

/// The nearest collider a ray met.
struct RaycastHit {
    Collider* collider = nullptr;    ///< valid until colliders are next added, removed or destroyed
    GameObject* object = nullptr;    ///< the collider's object
    Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, or nullptr for a static one
    vec3 point{0};                   ///< world point of the hit
    vec3 normal{0};                  ///< unit world surface normal at the hit
    float distance = 0;              ///< from the ray origin, along the unit direction
};

}  // namespace tumble
