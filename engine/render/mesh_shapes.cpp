#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <numbers>

namespace tumble {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Accumulates a mesh; every triangle is wound so that its front faces the way its vertex
/// normals point, which keeps each shape's code free of winding bookkeeping.
struct Builder {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole, a zero-width band)
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    /// Two triangles over a, b, c, d taken in order around the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    std::shared_ptr<Mesh> finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        return mesh;
    }
};

/// The six faces of an axis box: outward normal, and the face's right and up axes as seen
/// from outside (so that textures read the right way round).
struct Face {
    vec3 normal, right, up;
};
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, towards the camera
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

/// A grid over one face of a box of half size `half`; `coords(axis)` gives the grid lines
/// along a world axis (ascending, from -half to +half) and `place` moves a point of the flat
/// face to its final position and normal.
void gridFace(Builder& b, const Face& f, vec3 half, const std::function<std::vector<float>(int)>& coords,
              const std::function<void(vec3&, vec3&)>& place) {
    auto axisOf = [](vec3 v) { return std::abs(v.x) > 0.5f ? 0 : std::abs(v.y) > 0.5f ? 1 : 2; };
    int ua = axisOf(f.right), va = axisOf(f.up), na = axisOf(f.normal);
    std::vector<float> us = coords(ua), vs = coords(va);
    auto base = static_cast<std::uint32_t>(b.positions.size());
    for (size_t j = 0; j < vs.size(); ++j) {
        for (size_t i = 0; i < us.size(); ++i) {
            vec3 p(0);
            p[ua] = us[i];
            p[va] = vs[j];
            p[na] = f.normal[na] * half[na];
            // Texture u runs along the face's right axis, v along its up axis.
            float s = (glm::dot(p, f.right) / half[ua] + 1) * 0.5f;
            float t = (glm::dot(p, f.up) / half[va] + 1) * 0.5f;
            vec3 n = f.normal;
            place(p, n);
            b.vertex(p, n, {s, t});
        }
    }
    auto w = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < w; ++i) {
            std::uint32_t a = base + j * w + i;
            b.quad(a, a + 1, a + 1 + w, a + w);
        }
}

/// A lat-long surface: `rows` gives, top to bottom, each ring's polar angle and centre
/// height; normals are those of the unit sphere at that angle.
std::shared_ptr<Mesh> latLong(std::string name, float radius, int segments,
                              const std::vector<std::pair<float, float>>& rows) {
    assert(segments >= 3 && "a round shape needs at least 3 segments");
    Builder b;
    const int cols = segments + 1;  // the seam column is doubled so that u can wrap
    for (size_t i = 0; i < rows.size(); ++i) {
        auto [theta, centre] = rows[i];
        for (int j = 0; j < cols; ++j) {
            float phi = 2 * kPi * j / segments;
            vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.vertex(n * radius + vec3(0, centre, 0), n,
                     {static_cast<float>(j) / segments, 1 - static_cast<float>(i) / (rows.size() - 1)});
        }
    }
    for (std::uint32_t i = 0; i + 1 < rows.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            std::uint32_t a = i * cols + j;
            b.quad(a, a + 1, a + 1 + cols, a + cols);
        }
    return b.finish(std::move(name));
}

/// A flat disc of `segments` at height y facing `ny` (+1 up, -1 down).
void disc(Builder& b, float radius, float y, float ny, int segments) {
    std::uint32_t centre = b.vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * kPi * j / segments;
        vec3 p(std::cos(phi) * radius, y, std::sin(phi) * radius);
        std::uint32_t v = b.vertex(p, {0, ny, 0}, {0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
        if (j > 0) b.triangle(centre, v - 1, v);
    }
}

std::shared_ptr<Mesh> makeBoxMesh(vec3 size) {
    Builder b;
    vec3 half = size * 0.5f;
    for (const Face& f : kFaces)
        gridFace(
            b, f, half, [&](int axis) { return std::vector<float>{-half[axis], half[axis]}; },
            [](vec3&, vec3&) {});
    return b.finish("Box");
}

std::shared_ptr<Mesh> roundedBoxMesh(vec3 size, float radius, int segments) {
    vec3 half = size * 0.5f;
    float r = std::min({radius, half.x, half.y, half.z});
    if (r <= 0) return makeBoxMesh(size);
    assert(segments >= 1 && "a rounded box needs at least one segment per quarter round");
    vec3 inner = half - vec3(r);
    // Grid lines in each rounded band are spaced by equal angle; each face covers half of
    // the quarter round, so that neighbouring faces meet on the 45-degree line.
    auto coords = [&](int axis) {
        std::vector<float> c;
        for (int i = 0; i <= segments; ++i) {
            float theta = (1 - static_cast<float>(i) / segments) * kPi / 4;
            c.push_back(-(inner[axis] + r * std::tan(theta)));
        }
        for (int i = segments; i >= 0; --i) {
            float theta = (1 - static_cast<float>(i) / segments) * kPi / 4;
            float v = inner[axis] + r * std::tan(theta);
            if (v > c.back() + 1e-6f) c.push_back(v);  // a side no longer than 2r has no flat middle
        }
        return c;
    };
    auto place = [&](vec3& p, vec3& n) {
        vec3 core = glm::clamp(p, -inner, inner);
        n = glm::normalize(p - core);
        p = core + n * r;
    };
    Builder b;
    for (const Face& f : kFaces) gridFace(b, f, half, coords, place);
    return b.finish("RoundedBox");
}

std::shared_ptr<Mesh> sphereMesh(float radius, int segments, int rings) {
    assert(rings >= 2 && "a sphere needs at least 2 rings");
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * i / rings, 0.0f});
    return latLong("Sphere", radius, segments, rows);
}

std::shared_ptr<Mesh> capsuleMesh(float radius, float height, int segments, int rings) {
    assert(rings >= 2 && "a capsule needs at least 2 rings");
    float c = std::max(height * 0.5f - radius, 0.0f);  // centre height of each cap
    int half = std::max(1, rings / 2);
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= half; ++i) rows.push_back({kPi * 0.5f * i / half, c});
    for (int i = 0; i <= half; ++i) rows.push_back({kPi * 0.5f * (1 + static_cast<float>(i) / half), -c});
    return latLong("Capsule", radius, segments, rows);
}

std::shared_ptr<Mesh> cylinderMesh(float radius, float height, int segments) {
    assert(segments >= 3 && "a cylinder needs at least 3 segments");
    Builder b;
    float h = height * 0.5f;
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * kPi * j / segments;
        vec3 n(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(j) / segments;
        std::uint32_t bottom = b.vertex(n * radius + vec3(0, -h, 0), n, {u, 0});
        b.vertex(n * radius + vec3(0, h, 0), n, {u, 1});
        if (j > 0) b.quad(bottom - 2, bottom, bottom + 1, bottom - 1);
    }
    disc(b, radius, h, 1, segments);
    disc(b, radius, -h, -1, segments);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> coneMesh(float radius, float height, int segments) {
    assert(segments >= 3 && "a cone needs at least 3 segments");
    Builder b;
    float h = height * 0.5f;
    // The side's normal leans out by the slope; the apex gets one vertex per slice, with
    // the slice's middle normal, so that the shading stays smooth around it.
    auto sideNormal = [&](float phi) {
        return glm::normalize(vec3(std::cos(phi) * height, radius, std::sin(phi) * height));
    };
    std::uint32_t previous = 0;
    for (int j = 0; j <= segments; ++j) {
        float phi = 2 * kPi * j / segments;
        float u = static_cast<float>(j) / segments;
        std::uint32_t base =
            b.vertex({std::cos(phi) * radius, -h, std::sin(phi) * radius}, sideNormal(phi), {u, 0});
        if (j > 0) {
            float mid = 2 * kPi * (j - 0.5f) / segments;
            std::uint32_t apex = b.vertex({0, h, 0}, sideNormal(mid), {u - 0.5f / segments, 1});
            b.triangle(previous, base, apex);
        }
        previous = base;
    }
    disc(b, radius, -h, -1, segments);
    return b.finish("Cone");
}

/// A coarser count for a shadow stand-in: n / k for the largest k that divides n and leaves at
/// least `floor` and a multiple of `multiple`, so that the stand-in's vertices are some of the
/// full mesh's (its facets lie inside it) and it keeps the full mesh's extremes; n if none does.
int coarser(int n, int floor, int multiple) {
    for (int k = n / floor; k >= 2; --k)
        if (n % k == 0 && (n / k) % multiple == 0) return n / k;
    return n;
}

}  // namespace

int MeshDetail::segmentsAround(float radius) const {
    const float px = radius * pixelsPerUnit;
    if (px <= tolerance) return 6;
    // A facet spanning angle a falls px * (1 - cos(a / 2)) inside the circle at its middle.
    const float a = 2 * std::acos(1 - tolerance / px);
    const int n = static_cast<int>(std::ceil(2 * kPi / a));
    return std::clamp((n + 3) / 4 * 4, 8, 48);  // a multiple of 4 reaches the shape's full extent
}

int MeshDetail::roundedBoxSegments(float radius) const {
    const float px = radius * pixelsPerUnit;
    if (px <= tolerance) return 1;
    const float a = 2 * std::acos(1 - tolerance / px);
    return std::clamp(static_cast<int>(std::ceil(kPi / 4 / a)), 1, 4);  // each face holds half the quarter
}

std::shared_ptr<Mesh> makeBox(vec3 size) { return makeBoxMesh(size); }

std::shared_ptr<Mesh> makeRoundedBox(vec3 size, float radius, int segments, const MeshDetail& detail) {
    const float r = std::min({radius, size.x * 0.5f, size.y * 0.5f, size.z * 0.5f});
    if (r <= 0) return makeBoxMesh(size);
    if (segments <= 0) segments = detail.roundedBoxSegments(r);
    auto mesh = roundedBoxMesh(size, radius, segments);
    if (segments > 1) {
        // One step a half quarter: its vertices are some of the full mesh's.
        mesh->setShadowMesh(roundedBoxMesh(size, radius, 1));
    } else {
        // A plain box with its corners just inside the faceted corners, which lie at least
        // r * cos(45 degrees) out from each rounded corner's centre.
        const float reach = r * std::cos(kPi / 4) / std::sqrt(3.0f);
        mesh->setShadowMesh(makeBoxMesh(size - vec3(2 * (r - reach))));
    }
    return mesh;
}

std::shared_ptr<Mesh> makeSphere(float radius, int segments, int rings, const MeshDetail& detail) {
    if (segments <= 0) segments = detail.segmentsAround(radius);
    if (rings <= 0) rings = std::max(2, segments / 2);
    auto mesh = sphereMesh(radius, segments, rings);
    const int s = coarser(segments, 12, 4), r = coarser(rings, 6, 2);
    if (s < segments || r < rings) mesh->setShadowMesh(sphereMesh(radius, s, r));
    return mesh;
}

std::shared_ptr<Mesh> makeCapsule(float radius, float height, int segments, int rings, const MeshDetail& detail) {
    if (segments <= 0) segments = detail.segmentsAround(radius);
    if (rings <= 0) rings = std::max(2, segments / 2);
    auto mesh = capsuleMesh(radius, height, segments, rings);
    // Rings are split between the two caps.
    const int s = coarser(segments, 12, 4), r = 2 * coarser(std::max(1, rings / 2), 3, 1);
    if (rings % 2 == 0 && (s < segments || r < rings)) mesh->setShadowMesh(capsuleMesh(radius, height, s, r));
    return mesh;
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int segments, const MeshDetail& detail) {
    if (segments <= 0) segments = detail.segmentsAround(radius);
    auto mesh = cylinderMesh(radius, height, segments);
    if (const int s = coarser(segments, 12, 4); s < segments) mesh->setShadowMesh(cylinderMesh(radius, height, s));
    return mesh;
}

std::shared_ptr<Mesh> makeCone(float radius, float height, int segments, const MeshDetail& detail) {
    if (segments <= 0) segments = detail.segmentsAround(radius);
    auto mesh = coneMesh(radius, height, segments);
    if (const int s = coarser(segments, 12, 4); s < segments) mesh->setShadowMesh(coneMesh(radius, height, s));
    return mesh;
}

std::shared_ptr<Mesh> makeQuad(vec2 size) {
    Builder b;
    vec2 h = size * 0.5f;
    vec3 n(0, 0, -1);
    b.quad(b.vertex({-h.x, -h.y, 0}, n, {0, 0}), b.vertex({h.x, -h.y, 0}, n, {1, 0}),
           b.vertex({h.x, h.y, 0}, n, {1, 1}), b.vertex({-h.x, h.y, 0}, n, {0, 1}));
    return b.finish("Quad");
}

std::shared_ptr<Mesh> makePlane(vec2 size, int subdivisions) {
    assert(subdivisions >= 1 && "a plane needs at least one square a side");
    Builder b;
    vec3 half(size.x * 0.5f, 0, size.y * 0.5f);
    auto coords = [&](int axis) {
        std::vector<float> c;
        for (int i = 0; i <= subdivisions; ++i) c.push_back(-half[axis] + 2 * half[axis] * i / subdivisions);
        return c;
    };
    // The top face of a box, flattened to y = 0: normal +y, texture up along +z.
    gridFace(b, kFaces[4], vec3(half.x, 1, half.z), coords, [](vec3& p, vec3&) { p.y = 0; });
    return b.finish("Plane");
}

}  // namespace tumble
