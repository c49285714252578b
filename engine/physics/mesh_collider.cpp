/*
 * Builds a static Bullet triangle shape from indexed vertices. The scale is baked into the
 * vertices as they are copied, and setMesh calls shapeChanged after replacing both arrays. Bad
 * indices are tolerated by buildShape and described by dataProblem.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/bullet_convert.h"

namespace tumble {

MeshCollider::MeshCollider(std::vector<vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void MeshCollider::setMesh(std::vector<vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

detail::BuiltShape MeshCollider::buildShape(vec3 scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    const size_t n = vertices_.size();
    // An incomplete last triple is ignored: 7 indices give two triangles. Adding 2 to i, rather
    // than subtracting from the size, avoids unsigned wraparound on an empty list.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a >= n || b >= n || c >= n) continue;  // reported in onEnable
        mesh->addTriangle(detail::toBt(vertices_[a] * scale), detail::toBt(vertices_[b] * scale),
                          detail::toBt(vertices_[c] * scale), true);
    }
    detail::BuiltShape out;
    if (mesh->getNumTriangles() == 0) {
        // Bullet cannot build a tree over nothing; an empty shape collides with nothing.
        out.shape = std::make_unique<btEmptyShape>();
        return out;
    }
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The tree shape only points at the triangle data, so the mesh must travel with it and outlive
    // it. Moving the unique_ptr leaves that address unchanged.
    out.mesh = std::move(mesh);
    return out;
}

std::string MeshCollider::dataProblem() const {
    bool bad = indices_.size() % 3 != 0;
    for (std::uint32_t i : indices_) bad = bad || i >= vertices_.size();
    if (!bad) return {};
    return "MeshCollider: indices must come in threes and name existing vertices; bad triangles are skipped";
}

}  // namespace tumble
