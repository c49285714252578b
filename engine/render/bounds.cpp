/*
 * Re-fits an axis-aligned box around its transformed corners, so a rotated box usually comes out
 * larger.
 */
#include "engine/render/bounds.h"

namespace tumble {

Bounds Bounds::transformed(const mat4& m) const {
    // The inverted limits of an empty box would otherwise turn into meaningless corners.
    if (empty()) return {};
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z side: i = 5 is max x, min y, max z.
        vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.encapsulate(vec3(m * vec4(corner, 1)));
    }
    return out;
}

}  // namespace tumble
