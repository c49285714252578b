#pragma once
#include "engine/physics/collider.h"

namespace tumble {

/// An axis-aligned box in its object's local space.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(vec3 size = vec3(1), vec3 center = vec3(0));
    /// Full edge lengths (not half extents), each > 0.
    vec3 size() const { return size_; }
    void setSize(vec3 size);
    detail::BuiltShape buildShape(vec3 scale) const override;

private:
    vec3 size_;
};

}  // namespace tumble
