/*
 * Projects the eight corners of a world box to window pixels and tests whether the rectangle
 * around them fits inside a single cover, answering "not hidden" whenever that cannot be decided.
 */
#include "engine/render/cover_culling.h"

#include <algorithm>
#include <limits>

namespace tumble {

bool hiddenByCovers(const Bounds& box, const Camera& camera, const std::vector<Rect>& covers, float marginPx) {
    if (box.empty() || covers.empty()) return false;
    const mat4 viewProj = camera.viewProjectionMatrix();
    const Rect view = camera.pixelRect();
    vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick min or max per axis: i = 5 gives max x, min y, max z.
        const vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
        const vec4 clip = viewProj * vec4(corner, 1.0f);
        // Behind the eye (or on its plane) a corner has no place on the screen to test.
        if (clip.w <= 1e-6f) return false;
        const vec2 ndc = vec2(clip) / clip.w;
        const vec2 px(view.x + (ndc.x * 0.5f + 0.5f) * view.width, view.y + (ndc.y * 0.5f + 0.5f) * view.height);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // One cover must hold the whole rectangle; two that only cover it jointly do not count. A
    // cover at x = 100, 200 wide, with margin 2 accepts x from 102 to 298.
    return std::any_of(covers.begin(), covers.end(), [&](const Rect& c) {
        return lo.x >= c.x + marginPx && lo.y >= c.y + marginPx && hi.x <= c.x + c.width - marginPx &&
               hi.y <= c.y + c.height - marginPx;
    });
}

}  // namespace tumble
