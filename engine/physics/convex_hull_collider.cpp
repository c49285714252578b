#include "engine/physics/convex_hull_collider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/platform/log.h"

namespace tumble {

ConvexHullCollider::ConvexHullCollider(std::vector<vec3> points, vec3 center) : points_(std::move(points)) {
    setCenter(center);
}

void ConvexHullCollider::setPoints(std::vector<vec3> points) {
    points_ = std::move(points);
    shapeChanged();
}

detail::BuiltShape ConvexHullCollider::buildShape(vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Signed: a mirrored object mirrors its hull.
    for (vec3 p : points_) hull->addPoint(detail::toBt(p * scale), false);
    if (points_.empty()) hull->addPoint(btVector3(0, 0, 0), false);  // reported in onEnable
    hull->recalcLocalAabb();
    // The hull grows by its margin: keep it small so the surface stays where the points are.
    hull->setMargin(0.01f);
    detail::BuiltShape out;
    out.shape = std::move(hull);
    return out;
}

std::string ConvexHullCollider::dataProblem() const {
    if (points_.size() >= 4) return {};
    return "ConvexHullCollider: " + std::to_string(points_.size()) + " points; a hull needs at least 4";
}

}  // namespace tumble
