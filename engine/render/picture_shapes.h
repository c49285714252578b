#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/image.h"

namespace tumble::picture {

// Signed distances for pictures drawn in code (pixels, negative inside).

/// To the rectangle from `lo` to `hi` with corners rounded by `radius`.
float roundedRect(vec2 p, vec2 lo, vec2 hi, float radius);
/// To the segment from `a` to `b` thickened by `radius`.
float capsule(vec2 p, vec2 a, vec2 b, float radius);
/// To the triangle `a`, `b`, `c` (either winding).
float triangle(vec2 p, vec2 a, vec2 b, vec2 c);

/// A w x h picture whose every pixel averages `sub` x `sub` samples of `sample` (x right,
/// y down, in pixels), colours weighted by their alpha so that edges blend cleanly. Where the
/// grid's four corner samples agree (off every edge) their mean stands for the rest.
Image supersample(int w, int h, const std::function<Color(vec2)>& sample, int sub = 4);

}  // namespace tumble::picture
