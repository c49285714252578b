#pragma once
// A Bullet shape made from a collider's settings, with whatever it draws its data from.
// Internal to engine/physics; the members are freed in built_shape.cpp, where Bullet's
// types are complete, so that collider headers need not include Bullet.
#include <memory>

class btCollisionShape;
class btStridingMeshInterface;

namespace tumble::detail {

struct BuiltShape {
    BuiltShape();
    ~BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;

    std::unique_ptr<btStridingMeshInterface> mesh;  // triangles a mesh shape points into
    std::unique_ptr<btCollisionShape> shape;        // declared last: freed before its mesh
};

}  // namespace tumble::detail
