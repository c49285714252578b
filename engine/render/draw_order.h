#pragma once
#include <vector>

#include "engine/render/drawable.h"

namespace tumble {

class Camera;

/// The order a camera draws in: first the opaque items nearest first (hidden surfaces then
/// fail the depth test instead of being shaded), then the transparent ones by sorting
/// order and farthest first, so that each blends over what is behind it. Items whose world
/// bounds lie outside the camera's view are left out.
std::vector<const DrawItem*> drawOrder(const std::vector<DrawItem>& items, const Camera& camera);

}  // namespace tumble
