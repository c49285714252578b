#include "game/stagefile/base_travel.h"

#include <cmath>

namespace tumble {

vec2 baseOpening(const StageDef& def, const PlatformDef& platform) {
    const BaseDef* b = platform.base();
    if (b && b->isAngle) return b->slidePosition;
    vec2 at = platform.position;
    if (def.reverse) at.x = -at.x;
    return at;
}

std::optional<SlideTrack> slideTrack(const StageDef& def, const PlatformDef& platform) {
    const BaseDef* b = platform.base();
    if (!b || !b->clamps()) return std::nullopt;
    const bool alongX = b->movableType == BaseDef::Motion::MoveHorizontal;
    if (!alongX && b->movableType != BaseDef::Motion::MoveVertical) return std::nullopt;

    const float turn = glm::radians(platform.rotation);
    const vec2 u{std::cos(turn), std::sin(turn)};  // the box's own x axis
    const vec2 v{-u.y, u.x};
    SlideTrack t;
    const vec2 limits = alongX ? b->limitX : b->limitY;
    t.lo = limits.x;
    t.hi = limits.y;
    if (b->isAngle) {
        // The base slides in its tilted parent: the parent's axes in the file's frame.
        t.direction = alongX ? u : v;
        t.origin = platform.position + (alongX ? v * b->slidePosition.y : u * b->slidePosition.x);
        t.axisName = "the tilt";
    } else if (alongX) {
        t.direction = {1, 0};
        t.origin = {0, platform.position.y};
        // World limits seen in the file's frame, which a mirrored stage flips.
        if (def.reverse) {
            t.lo = -limits.y;
            t.hi = -limits.x;
        }
    } else {
        t.direction = {0, 1};
        t.origin = {platform.position.x, 0};
        t.axisName = "y";
    }
    const vec2 half = platform.size * 0.5f;
    t.reach = std::abs(half.x * glm::dot(u, t.direction)) + std::abs(half.y * glm::dot(v, t.direction));
    return t;
}

}  // namespace tumble
