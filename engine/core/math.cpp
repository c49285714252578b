#include "engine/core/math.h"


namespace tumble {

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

quat eulerDegrees(vec3 d) {
    vec3 r = glm::radians(d);
    quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    return qy * qx * qz;
}

vec3 toEulerDegrees(const quat& qIn) {
    quat q = glm::normalize(qIn);
    // Inverse of R = Ry * Rx * Rz: sin(x) sits in row 1, column 2 of the rotation matrix.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return vec3(wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z)));
}

quat lookRotation(vec3 forward, vec3 up) {
    const float len = glm::length(forward);
    if (!(len > 1e-12f)) return identityRotation();
    const vec3 f = forward / len;
    vec3 r = glm::cross(up, f);  // x right, y up, z forward
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.z) < 0.9f ? vec3(0, 0, 1) : vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace tumble
