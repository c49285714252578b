#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace tumble::ui {

class Canvas;

/// Where an object's rectangle lies: its rect relative to its own pivot (canvas units) and
/// the mapping from its local space to canvas space (origin at the screen's lower-left).
struct UiFrame {
    UiRect rect;
    mat4 toCanvas{1};
};

/// The placement of a UI object inside its parent's rectangle, in canvas units (see
/// Canvas). The anchors are fractions of the parent's rect: anchorMin and anchorMax mark
/// two points in it; the object's rect is the rect between them grown by sizeDelta, so equal
/// anchors give a rect of exactly sizeDelta at that point, and anchors (0,0)-(1,1) with a
/// zero sizeDelta fill the parent. The pivot (a fraction of the object's own rect) is the
/// point that sits at the anchor reference point plus anchoredPosition, and the point that
/// rotation and scale turn about.
///
/// anchoredPosition IS the Transform's localPosition.xy: a UI object's local origin is its
/// anchor reference point, not its parent's pivot. So tween::localMove, punches and code
/// that set localPosition move the object exactly as setAnchoredPosition does, and there is
/// nothing to keep in step. The Transform's local rotation and scale apply about the pivot;
/// localPosition.z is kept but plays no part in layout. Transform's world position and
/// matrices do not know about anchors: read UI placement from here (canvasPosition,
/// screenRect...), not from Transform::position().
///
/// An object without a RectTransform under a canvas is transparent to layout: its children
/// are placed in its parent's rect and its own Transform is ignored.
class RectTransform : public Component {
public:
    vec2 anchorMin() const { return anchorMin_; }
    vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(vec2 a) { anchorMin_ = a; }
    void setAnchorMax(vec2 a) { anchorMax_ = a; }
    void setAnchors(vec2 min, vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    vec2 pivot() const { return pivot_; }
    void setPivot(vec2 p) { pivot_ = p; }
    vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(vec2 s) { sizeDelta_ = s; }

    /// The pivot's offset from the anchor reference point: the Transform's localPosition.xy.
    vec2 anchoredPosition() const;
    /// Writes localPosition.xy (z is kept).
    void setAnchoredPosition(vec2 p);

    /// The lower-left corner's offset from the lower-left anchor point, and the upper-right
    /// corner's from the upper-right one. Setting one keeps the other corner where it is.
    vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (vec2(1) - pivot_); }
    void setOffsetMin(vec2 v);
    void setOffsetMax(vec2 v);

    /// Anchors and pivot at one point of the parent (e.g. (1,1) for top-right), a size,
    /// and the pivot's offset from that point.
    void place(vec2 anchorAndPivot, vec2 size, vec2 position = {});
    /// Fills the parent, inset by `offsetMin` (lower-left, usually positive) and grown by
    /// `offsetMax` (upper-right, usually negative for an inset).
    void stretch(vec2 offsetMin = {}, vec2 offsetMax = {});
    /// Sets sizeDelta so the rect has `size` in its parent as it is now (anchors kept).
    void setSize(vec2 size);

    /// The rect relative to the pivot, in canvas units (before this object's scale).
    UiRect rect() const { return frame().rect; }
    /// This object's rect and local-to-canvas mapping, computed from the canvas down.
    UiFrame frame() const;
    /// This object's frame when its parent's frame is `parent`.
    UiFrame placeIn(const UiFrame& parent) const;

    /// Corners in canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<vec2, 4> canvasCorners() const;
    /// The bounds of the corners in canvas units, and in screen pixels (y up).
    UiRect canvasRect() const;
    UiRect screenRect() const;
    /// A screen pixel (y up) to this object's local space (relative to the pivot), and back.
    vec2 screenToLocal(vec2 pixel) const;
    vec2 localToScreen(vec2 local) const;
    /// The pivot in canvas units; the setter moves the object (by anchoredPosition) so that
    /// its pivot lands there (a coin flying to the counter: set it to the counter's).
    vec2 canvasPosition() const;
    void setCanvasPosition(vec2 p);

    /// The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

private:
    vec2 anchorMin_{0.5f, 0.5f};
    vec2 anchorMax_{0.5f, 0.5f};
    vec2 pivot_{0.5f, 0.5f};
    vec2 sizeDelta_{100, 100};
};

/// The object's RectTransform, added now if it has none.
RectTransform& rectOf(GameObject& obj);
/// A new active child of `parent` with a RectTransform (centred, 100 x 100).
GameObject& addUiChild(GameObject& parent, std::string name);

}  // namespace tumble::ui
