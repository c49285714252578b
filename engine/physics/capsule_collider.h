#pragma once
#include "engine/physics/collider.h"

namespace tumble {

/// A capsule along a local axis (0 = x, 1 = y, 2 = z). `height` is the full length including
/// both caps; a height below 2 x radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1, vec3 center = vec3(0));
    float radius() const { return radius_; }
    float height() const { return height_; }
    int axis() const { return axis_; }
    void setRadius(float radius);
    void setHeight(float height);
    void setAxis(int axis);
    detail::BuiltShape buildShape(vec3 scale) const override;

private:
    float radius_;
    float height_;
    int axis_;
};

}  // namespace tumble
