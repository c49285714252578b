#pragma once
#include <algorithm>

#include "engine/core/math.h"

namespace tumble::ui {

/// An axis-aligned rectangle: x, y of its lower-left corner, then width and height, in
/// whatever units its owner says (canvas units or pixels, y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect fromMinMax(vec2 min, vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the lower and left edges, exclusive of the upper and right ones, so that
    /// two rects sharing an edge never both contain a point on it.
    bool contains(vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    /// The overlap of two rects; empty (zero size) when they do not meet.
    UiRect intersect(const UiRect& o) const {
        vec2 lo = glm::max(min(), o.min());
        vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return fromMinMax(lo, hi);
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace tumble::ui
