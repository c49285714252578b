#pragma once
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace tumble {

/// The six planes of a view-projection's clip volume, for dropping what a camera cannot see.
class Frustum {
public:
    /// `viewProjection` maps world space to GL clip space.
    explicit Frustum(const mat4& viewProjection);
    /// False only when the box lies wholly outside one of the planes.
    bool intersects(const Bounds& box) const;

private:
    vec4 planes_[6];
};

}  // namespace tumble
