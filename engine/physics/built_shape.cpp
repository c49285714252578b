#include "engine/physics/built_shape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace tumble::detail {

BuiltShape::BuiltShape() = default;
BuiltShape::~BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;

BuiltShape& BuiltShape::operator=(BuiltShape&& other) noexcept {
    // The old shape may point into the old mesh: free it first.
    shape.reset();
    mesh = std::move(other.mesh);
    shape = std::move(other.shape);
    return *this;
}

}  // namespace tumble::detail
