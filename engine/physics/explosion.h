#pragma once
// The push of an explosion on one body. Internal to engine/physics.
#include <optional>

#include "engine/core/math.h"

class btCollisionShape;
class btTransform;

namespace tumble::detail {

/// Closest point of `shape` (placed at `xf`) to `centre`: convex shapes and compounds of
/// them. Empty when `centre` lies inside, or the shape has no convex part.
std::optional<vec3> closestPoint(const btCollisionShape& shape, const btTransform& xf, vec3 centre);

/// strength x (1 - d / radius) along the direction from (centre - upwardsModifier x up) to
/// `point`, where d = |point - centre|; empty when radius > 0 and d >= radius. radius 0
/// means no falloff. `away` is used when the direction from the centre is degenerate.
std::optional<vec3> explosionPush(vec3 point, vec3 away, float strength, vec3 centre, float radius,
                                  float upwardsModifier);

}  // namespace tumble::detail
