#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_detail.h"

namespace tumble {

// Procedural meshes, centred on the origin, with normals and texture coordinates. Round
// shapes stand along y. Each call makes a new mesh; share one between renderers.
//
// Round shapes are cut finely enough for their size on screen: a segment count of
// kBySize (the default) is chosen from the radius by a MeshDetail, so that no facet's
// middle falls more than its tolerance inside the true curve; a positive count is used as
// given. Every round shape also gets a coarse stand-in for the shadow pass (Mesh::shadowMesh).

/// How finely round shapes are cut: how many pixels one world unit spans where they are
/// seen, and how far (pixels) a facet may fall inside the curve.
struct MeshDetail {
    /// The play area of a 1080-pixel-wide phone (a 540-pixel window sees half of that), times
    /// the process's detail scale (see meshDetailScale).
    float pixelsPerUnit = 160 * meshDetailScale();
    float tolerance = 0.5f;

    /// Slices round a full circle of `radius` (a multiple of 4, 8 to 48).
    int segmentsAround(float radius) const;
    /// Steps of each half of a rounded box's quarter round of `radius` (1 to 4).
    int roundedBoxSegments(float radius) const;
};
/// A segment count that asks for the choice by size.
inline constexpr int kBySize = 0;

/// A box of the given full size.
std::shared_ptr<Mesh> makeBox(vec3 size = vec3(1));
/// A box of the given full size whose edges and corners are rounded with `radius` (clamped
/// to half the smallest side), using `segments` steps for each half of a quarter round.
std::shared_ptr<Mesh> makeRoundedBox(vec3 size, float radius, int segments = kBySize, const MeshDetail& detail = {});
/// A sphere of `segments` slices around y and `rings` bands from pole to pole.
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int segments = kBySize, int rings = kBySize,
                                 const MeshDetail& detail = {});
/// A capsule along y whose `height` includes both caps (at least 2 * radius).
std::shared_ptr<Mesh> makeCapsule(float radius = 0.5f, float height = 2, int segments = kBySize, int rings = kBySize,
                                  const MeshDetail& detail = {});
/// A capped cylinder along y.
std::shared_ptr<Mesh> makeCylinder(float radius = 0.5f, float height = 2, int segments = kBySize,
                                   const MeshDetail& detail = {});
/// A cone along y: base at -height/2, apex at +height/2.
std::shared_ptr<Mesh> makeCone(float radius = 0.5f, float height = 1, int segments = kBySize,
                               const MeshDetail& detail = {});
/// A quad in the xy plane facing -z (towards a camera that looks along +z); uv (0, 0) is
/// its bottom-left corner as that camera sees it.
std::shared_ptr<Mesh> makeQuad(vec2 size = vec2(1));
/// A flat plane in the xz plane facing +y, split into `subdivisions` squares a side.
std::shared_ptr<Mesh> makePlane(vec2 size = vec2(10), int subdivisions = 1);

}  // namespace tumble
