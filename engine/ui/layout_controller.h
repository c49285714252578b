#pragma once
#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace tumble::ui {

/// A component that sets rects for the canvas's layout pass (Canvas::updateLayout), which
/// walks the tree from the top down: on each active object it calls layoutSelf() on its
/// enabled controllers, then computes the object's rect, then calls layoutChildren() with
/// that rect, then goes on to the children. So a controller may change its own object's
/// anchors in layoutSelf and its children's in layoutChildren, and a fitter above a grid
/// has settled before the grid reads its rect.
class LayoutController : public Component {
public:
    /// Sets this object's own RectTransform (e.g. anchors from the safe area).
    virtual void layoutSelf() {}
    /// Arranges the children inside `rect`, this object's rect relative to its pivot.
    virtual void layoutChildren(const UiRect& /*rect*/) {}
};

}  // namespace tumble::ui
