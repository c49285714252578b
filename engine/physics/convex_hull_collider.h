#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace tumble {

/// The convex hull of a set of local points (at least 4, not all in one plane). Its surface
/// is rounded by a 1 cm margin, so edges are slightly soft. A mirroring scale mirrors it.
class ConvexHullCollider : public Collider {
public:
    explicit ConvexHullCollider(std::vector<vec3> points = {}, vec3 center = vec3(0));
    const std::vector<vec3>& points() const { return points_; }
    void setPoints(std::vector<vec3> points);
    detail::BuiltShape buildShape(vec3 scale) const override;
    std::string dataProblem() const override;

private:
    std::vector<vec3> points_;
};

}  // namespace tumble
