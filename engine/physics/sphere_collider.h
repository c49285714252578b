#pragma once
#include "engine/physics/collider.h"

namespace tumble {

/// A sphere; a non-uniform scale takes its largest component.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, vec3 center = vec3(0));
    float radius() const { return radius_; }
    void setRadius(float radius);
    detail::BuiltShape buildShape(vec3 scale) const override;

private:
    float radius_;
};

}  // namespace tumble
