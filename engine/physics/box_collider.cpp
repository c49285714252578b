#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace tumble {

namespace {
bool positive(vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }
}  // namespace

BoxCollider::BoxCollider(vec3 size, vec3 center) : size_(size) {
    assert(positive(size) && "BoxCollider: every edge of the size must be > 0");
    setCenter(center);
}

void BoxCollider::setSize(vec3 size) {
    if (!positive(size)) {
        world().log().error("BoxCollider on '" + gameObject().name() + "': size must be > 0 on every axis; kept the old size");
        return;
    }
    size_ = size;
    shapeChanged();
}

detail::BuiltShape BoxCollider::buildShape(vec3 scale) const {
    vec3 half = 0.5f * size_ * glm::abs(scale);
    half = glm::max(half, vec3(1e-4f));  // a zero scale would make a degenerate box
    auto box = std::make_unique<btBoxShape>(detail::toBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    float minHalf = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, 0.25f * minHalf));
    detail::BuiltShape out;
    out.shape = std::move(box);
    return out;
}

}  // namespace tumble
