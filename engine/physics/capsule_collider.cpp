/*
 * Checks capsule dimensions and converts them, with the object's scale, into a Bullet capsule
 * along the chosen axis. A setter given a bad value logs it and leaves the shape alone, while a
 * good one is stored and triggers a rebuild through shapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

CapsuleCollider::CapsuleCollider(float radius, float height, int axis, vec3 center)
    : radius_(radius), height_(height), axis_(axis) {
    assert(radius > 0 && "CapsuleCollider: radius must be > 0");
    assert(height >= 0 && "CapsuleCollider: height must be >= 0");
    assert(axis >= 0 && axis <= 2 && "CapsuleCollider: axis must be 0 (x), 1 (y) or 2 (z)");
    setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(radius > 0)) {
        world().log().error("CapsuleCollider on '" + gameObject().name() + "': radius must be > 0; kept the old radius");
        return;
    }
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (!(height >= 0)) {
        world().log().error("CapsuleCollider on '" + gameObject().name() + "': height must be >= 0; kept the old height");
        return;
    }
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(int axis) {
    if (axis < 0 || axis > 2) {
        world().log().error("CapsuleCollider on '" + gameObject().name() + "': axis must be 0, 1 or 2; kept the old axis");
        return;
    }
    axis_ = axis;
    shapeChanged();
}

// The larger of the two cross-axis scales sets the radius, because a capsule's section stays
// round. With radius 0.5, height 2, axis 1 and scale (1, 3, 2), r is 1 and the straight part is 2
// * 3 - 2 = 4. The floor on r keeps a zero scale from giving a zero radius.
detail::BuiltShape CapsuleCollider::buildShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    float across = std::max(s[(axis_ + 1) % 3], s[(axis_ + 2) % 3]);
    float r = std::max(radius_ * across, 1e-4f);
    // Bullet measures the straight part between the cap centres.
    float straight = std::max(height_ * s[axis_] - 2 * r, 0.0f);
    detail::BuiltShape out;
    if (axis_ == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis_ == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, straight);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    return out;
}

}  // namespace tumble
