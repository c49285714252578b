#pragma once
// Ray and sphere queries against a Bullet collision world, filtered per collider by layer
// and trigger flag. Internal to engine/physics.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/raycast_hit.h"

class btCollisionWorld;

namespace tumble::detail {

struct SimCollider;

struct RayResult {
    SimCollider* collider;
    vec3 point;
    vec3 normal;
    float distance;
};

/// Nearest hit of the segment from `origin` along the unit `direction` for `length`.
std::optional<RayResult> castRay(btCollisionWorld& world, vec3 origin, vec3 direction, float length, LayerMask mask,
                                 bool hitTriggers);

/// Colliders touching or inside the sphere, each once, in collider-id order.
std::vector<SimCollider*> sphereOverlap(btCollisionWorld& world, vec3 centre, float radius, LayerMask mask);

}  // namespace tumble::detail
