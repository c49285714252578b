#pragma once
#include <functional>
#include <optional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

namespace tumble {
class GameObject;
}

namespace tumble::ui {

class Canvas;

/// What the walk knows at one object: its frame and what the groups and masks above it
/// (and on it) say.
struct WalkNode {
    GameObject& object;
    const UiFrame& frame;
    float scale;                  ///< the canvas's pixels per unit
    float alpha;                  ///< product of the CanvasGroup alphas that apply
    bool blocksRaycasts;          ///< every group that applies blocks raycasts
    bool interactable;            ///< every group that applies is interactable
    std::optional<UiRect> clip;   ///< pixels; the overlap of the RectMasks that apply
};

enum class WalkMode {
    Layout,  ///< run the layout controllers on the way down
    Visit,   ///< only read
};

/// Visits the active objects of a canvas in draw order: an object, then its children in
/// order (so a later sibling's subtree draws over an earlier one's). Inactive objects and
/// their subtrees are skipped.
void walkCanvas(Canvas& canvas, WalkMode mode, const std::function<void(const WalkNode&)>& visit);

}  // namespace tumble::ui
