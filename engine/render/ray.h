#pragma once
#include "engine/core/math.h"

namespace tumble {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};

    vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace tumble
