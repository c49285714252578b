#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace tumble {

// Procedural meshes, centred on the origin, with normals and texture coordinates. Round
// shapes stand along y. Each call makes a new mesh; share one between renderers.

/// A box of the given full size.
std::shared_ptr<Mesh> makeBox(vec3 size = vec3(1));
/// A box of the given full size whose edges and corners are rounded with `radius` (clamped
/// to half the smallest side), using `segments` steps for each quarter round.
std::shared_ptr<Mesh> makeRoundedBox(vec3 size, float radius, int segments = 4);
/// A sphere of `segments` slices around y and `rings` bands from pole to pole.
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// A capsule along y whose `height` includes both caps (at least 2 * radius).
std::shared_ptr<Mesh> makeCapsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 16);
/// A capped cylinder along y.
std::shared_ptr<Mesh> makeCylinder(float radius = 0.5f, float height = 2, int segments = 24);
/// A cone along y: base at -height/2, apex at +height/2.
std::shared_ptr<Mesh> makeCone(float radius = 0.5f, float height = 1, int segments = 24);
/// A quad in the xy plane facing -z (towards a camera that looks along +z); uv (0, 0) is
/// its bottom-left corner as that camera sees it.
std::shared_ptr<Mesh> makeQuad(vec2 size = vec2(1));
/// A flat plane in the xz plane facing +y, split into `subdivisions` squares a side.
std::shared_ptr<Mesh> makePlane(vec2 size = vec2(10), int subdivisions = 1);

}  // namespace tumble
