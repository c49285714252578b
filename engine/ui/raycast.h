#pragma once
#include "engine/core/math.h"

namespace tumble {
class World;
}

namespace tumble::ui {

class Canvas;
class Graphic;

/// What a screen point hits in the UI.
struct UiHit {
    Graphic* graphic = nullptr;  ///< the topmost raycast-target graphic, or nullptr
    Canvas* canvas = nullptr;    ///< the root canvas it belongs to
    bool interactable = true;    ///< the CanvasGroups above it let its widgets respond
    explicit operator bool() const { return graphic != nullptr; }
};

/// The topmost graphic under a screen pixel (y up) on one canvas. Draw order decides (the
/// hierarchy, later siblings on top). A graphic is hit when it is enabled and active, is a
/// raycast target (whatever its alpha), the point lies in its rect (rotation and scale
/// followed) and inside every RectMask above it, and no CanvasGroup above it turns
/// blocksRaycasts off. Runs the canvas's layout first.
UiHit raycastCanvas(Canvas& canvas, vec2 pixel);
/// As raycastCanvas over every root canvas, the highest sort order first.
UiHit raycastUi(const World& world, vec2 pixel);

}  // namespace tumble::ui
