#pragma once
#include <string>

namespace tumble::shaders {

// GLSL ES 3.00 sources of the renderer's programs. Vertex attributes sit at fixed locations:
// 0 position, 1 normal, 2 uv, 3 colour.

/// Surface program: unlit, or lit by the directional light and the hemisphere ambient, and
/// then with or without the light's soft (PCF) shadow. Colours are display values,
/// decoded to linear light with gamma 2 and encoded back on output.
std::string surfaceVertex(bool lit, bool shadowed);
std::string surfaceFragment(bool lit, bool shadowed);
/// Depth-only program of the shadow pass.
std::string shadowVertex();
std::string shadowFragment();

}  // namespace tumble::shaders
