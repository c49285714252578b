#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace tumble {

class Mesh;

/// Meshes of the stage pieces, made on first use and shared by every stage that uses the
/// same shape and size (the catalogue repeats a few platform sizes many times over).
class StageMeshes {
public:
    /// A box of `size` with rounded edges of `radius` (clamped to the box).
    static std::shared_ptr<Mesh> roundedBox(vec3 size, float radius);
    static std::shared_ptr<Mesh> sphere(float radius);
    /// A cylinder along y.
    static std::shared_ptr<Mesh> cylinder(float radius, float height);
    static std::shared_ptr<Mesh> quad(vec2 size);
};

/// The 8 corners and 12 triangles of a box of `size` centred on the origin (for a
/// MeshCollider that matches a rounded box closely enough to stand on).
struct BoxTriangles {
    std::vector<vec3> vertices;
    std::vector<std::uint32_t> indices;
};
BoxTriangles boxTriangles(vec3 size);

}  // namespace tumble
