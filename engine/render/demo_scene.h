#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace tumble {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleBurst;
class SpriteRenderer;
class World;

/// Handles to the parts of the demo diorama that checks and tools look at.
struct DemoScene {
    Ref<Camera> camera;
    Ref<Light> light;
    Ref<MeshRenderer> hero;  ///< a lit ball in the upper right, clear of everything in front of the wall
    Color heroColor;
    Ref<MeshRenderer> wall;  ///< the back wall that catches the shadows
    float wallFront = 0;     ///< z of the wall's front face
    Color wallColor;
    Ref<LineRenderer> line;
    Ref<SpriteRenderer> sprite;  ///< an arrow pointing to +x
    Ref<ParticleBurst> confetti;
    Ref<ParticleBurst> crumbs;
};

/// Builds a small diorama as the game shows one: the main camera at z = -87 looking along +z
/// at the play plane, a warm directional light with a soft shadow on a back wall, platforms
/// and props of each procedural mesh in shared and per-object materials, a ragdoll-like
/// figure, an aiming line, an arrow sprite and two seeded particle bursts (confetti, crumbs).
/// Needs no GL context; with a Renderer registered it is what screenshots show.
DemoScene buildDemoScene(World& world);

}  // namespace tumble
