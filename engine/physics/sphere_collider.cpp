/*
 * Implements a sphere collider whose Bullet shape is built from the radius and the object's scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

SphereCollider::SphereCollider(float radius, vec3 center) : radius_(radius) {
    assert(radius > 0 && "SphereCollider: radius must be > 0");
    setCenter(center);
}

void SphereCollider::setRadius(float radius) {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0)) {
        world().log().error("SphereCollider on '" + gameObject().name() + "': radius must be > 0; kept the old radius");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

detail::BuiltShape SphereCollider::buildShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    // Radius 0.5 with scale (-2, 1, 1) gives 1.0; the lower bound keeps a zero scale from
    // producing an empty sphere.
    float r = std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f);
    detail::BuiltShape out;
    out.shape = std::make_unique<btSphereShape>(r);
    return out;
}

}  // namespace tumble
