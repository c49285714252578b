#pragma once
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/camera.h"

namespace tumble {

/// Whether `box` (world space), as `camera` sees it, lies wholly inside one of `covers`
/// (window pixels, y up, as the renderer gets them from the interface) with `marginPx` to
/// spare on every side: nothing it draws there can show. A box reaching behind the camera
/// is never hidden.
bool hiddenByCovers(const Bounds& box, const Camera& camera, const std::vector<Rect>& covers, float marginPx);

}  // namespace tumble
