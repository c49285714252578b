#pragma once
#include <limits>

#include "engine/core/math.h"

namespace tumble {

/// An axis-aligned box; a default one is empty and grows to hold what it is given.
struct Bounds {
    vec3 min{std::numeric_limits<float>::max()};
    vec3 max{std::numeric_limits<float>::lowest()};

    Bounds() = default;
    Bounds(vec3 lo, vec3 hi) : min(lo), max(hi) {}

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return empty() ? vec3(0) : max - min; }
    void encapsulate(vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    /// The box holding all eight corners of this one after `m`; empty stays empty.
    Bounds transformed(const mat4& m) const;
};

}  // namespace tumble
