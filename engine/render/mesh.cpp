#include "engine/render/mesh.h"

namespace tumble {

void Mesh::setPositions(std::vector<vec3> positions) {
    positions_ = std::move(positions);
    bounds_ = Bounds();
    for (const vec3& p : positions_) bounds_.encapsulate(p);
    reshape();
}

void Mesh::setNormals(std::vector<vec3> normals) {
    normals_ = std::move(normals);
    touch();
}

void Mesh::setUvs(std::vector<vec2> uvs) {
    uvs_ = std::move(uvs);
    touch();
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    touch();
}

void Mesh::setIndices(std::vector<std::uint32_t> indices) {
    indices_ = std::move(indices);
    reshape();
}

void Mesh::set(std::vector<vec3> positions, std::vector<vec3> normals, std::vector<vec2> uvs,
               std::vector<std::uint32_t> indices, std::vector<Color> colors) {
    setPositions(std::move(positions));
    normals_ = std::move(normals);
    uvs_ = std::move(uvs);
    colors_ = std::move(colors);
    indices_ = std::move(indices);
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    bounds_ = Bounds();
    reshape();
}

void Mesh::recalculateNormals() {
    std::vector<vec3> n(positions_.size(), vec3(0));
    // Indices are used unchecked and must be below the position count; one or two left over at the
    // end are skipped.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The cross product's length is twice the area, which weights the average.
        vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (vec3& v : n) {
        float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, has no direction: it points up,
        // which avoids dividing by zero.
        v = len > 0 ? v / len : vec3(0, 1, 0);
    }
    normals_ = std::move(n);
    touch();
}

std::string Mesh::validate() const {
    const size_t n = positions_.size();
    auto mismatch = [&](const char* what, size_t count) {
        return std::to_string(count) + " " + what + " for " + std::to_string(n) + " positions";
    };
    if (!normals_.empty() && normals_.size() != n) return mismatch("normals", normals_.size());
    if (!uvs_.empty() && uvs_.size() != n) return mismatch("uvs", uvs_.size());
    if (!colors_.empty() && colors_.size() != n) return mismatch("colours", colors_.size());
    if (indices_.size() % 3 != 0) return std::to_string(indices_.size()) + " indices is not whole triangles";
    // With 4 positions, index 3 passes and 4 is reported.
    for (std::uint32_t i : indices_)
        if (i >= n) return "index " + std::to_string(i) + " past the " + std::to_string(n) + " positions";
    return {};
}

}  // namespace tumble
