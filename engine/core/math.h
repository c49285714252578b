#pragma once
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tumble {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat4;

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int roundHalfToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

/// Rotation from Euler angles in degrees, applied about z, then x, then y (yaw last),
/// so that a pure yaw reads back as (0, yaw, 0).
quat eulerDegrees(vec3 degrees);
inline quat eulerDegrees(float x, float y, float z) { return eulerDegrees(vec3(x, y, z)); }
/// Euler angles in degrees (each in [0, 360)) of a rotation, in the order of eulerDegrees.
vec3 toEulerDegrees(const quat& q);

/// The rotation whose forward (+z) axis points along `forward` and whose up (+y) axis is as
/// close to `up` as that allows. A zero `forward` gives the identity; one parallel to `up`
/// keeps forward exact and takes world +z (or +x) as the up hint instead.
quat lookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));

/// Identity rotation.
inline quat identityRotation() { return quat(1, 0, 0, 0); }

}  // namespace tumble
