#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/color.h"

namespace tumble {

/// Triangles in local space: positions with optional per-vertex normals, texture
/// coordinates and colours (each either empty or one per position) and indices, three per
/// triangle. A triangle's front is the side from which (a, b, c) runs clockwise, i.e.
/// cross(b - a, c - a) points out of it. Shared between renderers through shared_ptr; the
/// renderer uploads it to the GPU and uploads again after any change.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const std::vector<vec3>& positions() const { return positions_; }
    const std::vector<vec3>& normals() const { return normals_; }
    const std::vector<vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    /// Replaces the positions and recomputes the bounds.
    void setPositions(std::vector<vec3> positions);
    void setNormals(std::vector<vec3> normals);
    void setUvs(std::vector<vec2> uvs);
    void setColors(std::vector<Color> colors);
    void setIndices(std::vector<std::uint32_t> indices);
    /// Sets every attribute at once (any of the optional ones may be empty).
    void set(std::vector<vec3> positions, std::vector<vec3> normals, std::vector<vec2> uvs,
             std::vector<std::uint32_t> indices, std::vector<Color> colors = {});
    /// Empties the mesh (a dynamic mesh that has nothing to show this frame).
    void clear();

    /// Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void recalculateNormals();

    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    /// Local-space box around the positions (empty when there are none).
    const Bounds& bounds() const { return bounds_; }
    /// Grows on every change, so the renderer knows when to upload again.
    std::uint64_t revision() const { return revision_; }

    /// A cheaper stand-in that the shadow pass draws instead (fewer triangles, lying inside
    /// this mesh's surface so that it never shades the mesh itself), or nullptr: this mesh
    /// casts its own shadow. Any change to the mesh drops it.
    const std::shared_ptr<Mesh>& shadowMesh() const { return shadowMesh_; }
    void setShadowMesh(std::shared_ptr<Mesh> stand) { shadowMesh_ = std::move(stand); }

    /// Empty when the attributes fit together; otherwise what is wrong, for the message of
    /// the assertion that stops a bad mesh from being drawn.
    std::string validate() const;

private:
    void touch() { ++revision_; }
    /// A change of shape: the shadow stand-in no longer matches.
    void reshape() {
        touch();
        shadowMesh_.reset();
    }

    std::string name_;
    std::vector<vec3> positions_;
    std::vector<vec3> normals_;
    std::vector<vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t revision_ = 1;
    std::shared_ptr<Mesh> shadowMesh_;
};

}  // namespace tumble
