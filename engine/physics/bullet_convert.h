#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to engine/physics.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace tumble::detail {

inline btVector3 toBt(vec3 v) { return btVector3(v.x, v.y, v.z); }
inline vec3 toGlm(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
// glm stores (w, x, y, z) by constructor order; Bullet takes (x, y, z, w).
inline btQuaternion toBt(const quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(vec3 position, const quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }

}  // namespace tumble::detail
