#pragma once
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace tumble {

/// Where a directional light's shadow map looks.
struct ShadowFit {
    mat4 viewProjection{1};   ///< world to the light's clip space (depth -1..1)
    float worldSize = 0;      ///< side of the square the map covers, in world units
    float texelSize = 0;      ///< world units per shadow-map texel
};

/// Side of the shadow map, a multiple of 32 up to `maxResolution`, whose texels are a quarter
/// of `softness` (or as fine as allowed): the four-tap filter then spans the soft edge, and a
/// softer shadow costs less to draw and to sample.
int shadowMapSize(float worldSize, float softness, int maxResolution);

/// An orthographic view along `direction` whose square covers where `casters` and
/// `receivers` overlap as the light sees them (plus `margin`), and whose depth range takes in
/// both, so every shadow that can fall on a receiver is in the map and no texel is spent where
/// none can. The square's size moves in steps and its centre in whole texels, so that shadow
/// edges stay still while casters move.
ShadowFit fitDirectionalShadow(vec3 direction, const Bounds& casters, const Bounds& receivers, int resolution,
                               float margin);

/// Whether a caster's box can throw a shadow on the receivers' box under light travelling
/// along `direction`: they overlap as the light sees them and the caster is not wholly behind
/// the receivers.
bool mayShadow(vec3 direction, const Bounds& caster, const Bounds& receivers);

}  // namespace tumble
