#pragma once
#include <string>

namespace tumble::shaders {

// GLSL ES 3.00 sources of the renderer's programs. Vertex attributes sit at fixed locations:
// 0 position, 1 normal, 2 uv, 3 colour.

/// Which surface program: unlit, or lit by the directional light and the hemisphere
/// ambient, then with or without the light's soft (PCF) shadow; with or without a texture.
/// Each leaves out what it does not need, since a software rasteriser pays for every
/// instruction on every pixel.
struct SurfaceVariant {
    bool lit = false;
    bool shadowed = false;  // only with lit
    int shadowTaps = 4;  // filtered shadow-map taps: 4, 2 or 1 (only with shadowed)
    bool vertexLighting = false;  // lit at the vertices instead of the pixels (only with lit)
    bool dither = true;           // a half-step of noise against banding
    bool textured = false;
};

/// Surface program sources. Colours are display values, decoded to linear light with
/// gamma 2 and encoded back on output.
std::string surfaceVertex(const SurfaceVariant& v);
std::string surfaceFragment(const SurfaceVariant& v);
/// Depth-only program of the shadow pass.
std::string shadowVertex();
std::string shadowFragment();

}  // namespace tumble::shaders
