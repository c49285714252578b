#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace tumble {

/// A triangle mesh for static scenery: `indices` holds three vertex indices per triangle.
/// It cannot belong to a Rigidbody; under one it is reported and left out of the simulation.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void setMesh(std::vector<vec3> vertices, std::vector<std::uint32_t> indices);
    detail::BuiltShape buildShape(vec3 scale) const override;
    std::string dataProblem() const override;
    bool staticOnly() const override { return true; }

private:
    std::vector<vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace tumble
