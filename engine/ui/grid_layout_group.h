#pragma once
#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/text_anchor.h"

namespace tumble::ui {

/// Padding inside a layout group's rect, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Arranges the active children (those with a RectTransform) in a grid of equal cells,
/// left to right then top to bottom: `columns` per row (0: as many as fit the width),
/// cells of cellSize apart by spacing, the whole block placed inside the padded rect by
/// childAlignment. Each child is anchored at the rect's upper-left corner and sized to the
/// cell; its own pivot is kept, so it still scales and turns about its centre. Runs in the
/// canvas's layout pass (and at once through arrange()).
class GridLayoutGroup : public LayoutController {
public:
    vec2 cellSize() const { return cellSize_; }
    void setCellSize(vec2 s) { cellSize_ = s; }
    vec2 spacing() const { return spacing_; }
    void setSpacing(vec2 s) { spacing_ = s; }
    Padding padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; }
    int columns() const { return columns_; }
    void setColumns(int n) { columns_ = n < 0 ? 0 : n; }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) { alignment_ = a; }

    /// Columns and rows the current children take.
    int columnCount() const;
    int rowCount() const;

    /// Places the children now, in this object's current rect.
    void arrange();
    void layoutChildren(const UiRect& rect) override;

private:
    int columnsFor(float width) const;
    int activeChildren() const;

    vec2 cellSize_{100, 100};
    vec2 spacing_{0};
    Padding padding_;
    int columns_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lastWidth_ = 0;
};

}  // namespace tumble::ui
