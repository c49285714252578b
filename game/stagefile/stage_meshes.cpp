/*
 * Builds the meshes of stage pieces on demand and keeps them in a cache that lasts until the
 * program ends. Callers asking for the same shape, rounded sizes and detail scale receive the same
 * Mesh, so a change made through one pointer shows in every stage using it.
 */
#include "game/stagefile/stage_meshes.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"

namespace tumble {

namespace {

// Sizes that differ by less than a tenth of a millimetre share a mesh, if cut at the same
// detail.
using Key = std::tuple<int, long, long, long, long>;
// For example 0.3 and 0.30004 both give 3000, and the mesh is cut to whichever size was asked for
// first.
long quantise(float v) { return std::lround(v * 10000.0f); }

template <class Make>
std::shared_ptr<Mesh> cached(Key key, Make make) {
    // The detail scale is part of the key, so changing it yields new meshes while those already
    // handed out stay as they were.
    static std::map<std::pair<float, Key>, std::shared_ptr<Mesh>> cache;
    const std::pair<float, Key> at{meshDetailScale(), key};
    auto it = cache.find(at);
    if (it == cache.end()) it = cache.emplace(at, make()).first;
    return it->second;
}

}  // namespace

std::shared_ptr<Mesh> StageMeshes::roundedBox(vec3 size, float radius) {
    return cached({0, quantise(size.x), quantise(size.y), quantise(size.z), quantise(radius)},
                  [&] { return makeRoundedBox(size, radius); });
}

std::shared_ptr<Mesh> StageMeshes::sphere(float radius) {
    return cached({1, quantise(radius), 0, 0, 0}, [&] { return makeSphere(radius); });
}

std::shared_ptr<Mesh> StageMeshes::cylinder(float radius, float height) {
    return cached({2, quantise(radius), quantise(height), 0, 0}, [&] { return makeCylinder(radius, height); });
}

std::shared_ptr<Mesh> StageMeshes::quad(vec2 size) {
    return cached({3, quantise(size.x), quantise(size.y), 0, 0}, [&] { return makeQuad(size); });
}

BoxTriangles boxTriangles(vec3 size) {
    const vec3 h = size * 0.5f;
    BoxTriangles b;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 (binary 101) is (+x, -y, +z).
    // The index table below depends on this numbering.
    for (int i = 0; i < 8; ++i) b.vertices.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Two triangles a face, wound outwards.
    b.indices = {0, 2, 1, 1, 2, 3,  4, 5, 6, 5, 7, 6,  0, 1, 4, 1, 5, 4,
                 2, 6, 3, 3, 6, 7,  0, 4, 2, 2, 4, 6,  1, 3, 5, 3, 7, 5};
    return b;
}

}  // namespace tumble
