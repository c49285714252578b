#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace tumble {
class World;
}

namespace tumble::ui {

/// On a graphic drawn opaque over the 3D view (a card): no scene pixel under it would
/// show, so the renderer shades none there. `inset` (canvas units) is how far its rounded
/// corners reach in from the rect's edges; the rect less its corners is what counts. It
/// counts only while its graphic is drawn, wholly opaque (colour, tint and groups),
/// unrotated and unscaled.
class SceneCover : public Component {
public:
    float inset() const { return inset_; }
    void setInset(float units) { inset_ = units; }

private:
    float inset_ = 0;
};

struct WalkNode;

/// The rectangles (pixels, y up) that the scene cover at a walked node hides this frame,
/// appended to `out`: none unless it counts (see SceneCover), else two (its rect less the
/// corners' reach across, then down).
void coverRects(const WalkNode& n, std::vector<Rect>& out);

/// The window's rectangles (pixels, y up) that the world's scene covers hide this frame,
/// appended to `out`: two a cover (its rect less the corners' reach across, then down).
/// Runs the canvases' layout first.
void collectSceneCovers(const World& world, std::vector<Rect>& out);

}  // namespace tumble::ui
