#include "engine/render/frustum.h"

namespace tumble {

Frustum::Frustum(const mat4& m) {
    // Rows of the matrix combine into the planes -w <= x, y, z <= w (Gribb and Hartmann).
    vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) return false;
    for (const vec4& p : planes_) {
        // The box corner farthest along the plane's normal decides.
        vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

}  // namespace tumble
