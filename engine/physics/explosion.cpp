/*
 * Finds where an explosion acts on a shape and how hard it pushes there. closestPoint walks the
 * shape tree, with one Best record collecting the result over the convex leaves, and explosionPush
 * turns a point into a push vector. Both return empty to say that there is no such result.
 */
#include "engine/physics/explosion.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet_convert.h"

namespace tumble::detail {

namespace {
// A centre this close under the surface still counts as on it: GJK is not exact there.
constexpr float kSurfaceTolerance = 1e-4f;

struct Best {
    bool any = false;
    bool inside = false;
    float distance = 0;
    btVector3 point;
};

void visit(const btCollisionShape& shape, const btTransform& xf, const btVector3& c, Best& best) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // Child transforms are relative to the compound, so each level multiplies its own onto the
        // parent's.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            visit(*compound.getChildShape(i), xf * compound.getChildTransform(i), c, best);
        return;
    }
    if (!shape.isConvex()) return;
    btGjkEpaSolver2::sResults res;
    // The centre is tested as a sphere of zero radius, so d is its signed distance to the shape.
    btScalar d = btGjkEpaSolver2::SignedDistance(c, 0, static_cast<const btConvexShape*>(&shape), xf, res);
    if (d < -kSurfaceTolerance) {
        // Nothing clears inside again, so one containing child decides the result for the whole
        // compound.
        best.any = best.inside = true;
        return;
    }
    if (!best.any || d < best.distance) {
        best.any = true;
        best.distance = d;
        // For d from -1e-4 to 0 the centre counts as on the surface and is itself the closest
        // point.
        best.point = d > 0 ? res.witnesses[0] : c;
    }
}
}  // namespace

std::optional<vec3> closestPoint(const btCollisionShape& shape, const btTransform& xf, vec3 centre) {
    Best best;
    visit(shape, xf, toBt(centre), best);
    if (!best.any || best.inside) return std::nullopt;
    return toGlm(best.point);
}

std::optional<vec3> explosionPush(vec3 point, vec3 away, float strength, vec3 centre, float radius,
                                  float upwardsModifier) {
    float d = glm::length(point - centre);
    if (radius > 0 && d >= radius) return std::nullopt;
    // With strength 10, radius 4 and d = 1 the falloff is 0.75, so the push has length 7.5.
    float falloff = radius > 0 ? 1 - d / radius : 1;
    vec3 from = centre - upwardsModifier * vec3(0, 1, 0);
    vec3 dir = point - from;
    // Normalizing a near-zero vector would give an unusable direction, so away is tried first and
    // straight up last.
    if (glm::dot(dir, dir) < 1e-12f) dir = away;
    if (glm::dot(dir, dir) < 1e-12f) dir = vec3(0, 1, 0);
    return strength * falloff * glm::normalize(dir);
}

}  // namespace tumble::detail
