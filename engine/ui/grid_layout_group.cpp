/*
 * Places the active children that have a RectTransform into equal cells, row by row.
 * layoutChildren() does the work and remembers the width it was given; columnCount() and
 * rowCount() answer from that width, so they reflect the last layout and not a later resize.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace tumble::ui {

int GridLayoutGroup::columnsFor(float width) const {
    if (columns_ > 0) return columns_;
    const float inner = width - padding_.left - padding_.right;
    const float step = cellSize_.x + spacing_.x;
    // The last column needs no gap after it, hence the added spacing: an inner width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps an exact fit from
    // rounding down to 2.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / step + 1e-4f))) : 1;
}

int GridLayoutGroup::activeChildren() const {
    int n = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& c = gameObject().child(i);
        if (c.activeSelf() && c.getComponent<RectTransform>()) ++n;
    }
    return n;
}

int GridLayoutGroup::columnCount() const { return std::min(columnsFor(lastWidth_), std::max(activeChildren(), 0)); }

int GridLayoutGroup::rowCount() const {
    const int n = activeChildren(), cols = columnsFor(lastWidth_);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    return n == 0 ? 0 : (n + cols - 1) / cols;
}

void GridLayoutGroup::arrange() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) layoutChildren(rt->rect());
}

void GridLayoutGroup::layoutChildren(const UiRect& rect) {
    lastWidth_ = rect.width;
    const int n = activeChildren();
    if (n == 0) return;
    const int cols = std::min(columnsFor(rect.width), n);
    const int rows = (n + cols - 1) / cols;
    const vec2 block(cols * cellSize_.x + (cols - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y);
    // Space left over for the alignment to share out; negative when the block is larger than the
    // padded rect.
    const vec2 room(rect.width - padding_.left - padding_.right - block.x,
                    rect.height - padding_.top - padding_.bottom - block.y);
    // Offsets from the rect's upper-left corner, where every child is anchored (y up).
    const float left = padding_.left + room.x * horizontalFraction(alignment_);
    const float top = -(padding_.top + room.y * verticalFraction(alignment_));
    int index = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& child = gameObject().child(i);
        auto* rt = child.getComponent<RectTransform>();
        if (!child.activeSelf() || !rt) continue;
        const int col = index % cols, row = index / cols;
        // Counts placed children only, so skipped ones leave no empty cell.
        ++index;
        const vec2 cellMin(left + col * (cellSize_.x + spacing_.x), top - row * (cellSize_.y + spacing_.y) - cellSize_.y);
        rt->setAnchors({0, 1}, {0, 1});
        rt->setSizeDelta(cellSize_);
        // The anchored position is that of the pivot, so it is added to the cell's lower-left
        // corner. With top 0, cells of 100 and gaps of 10, row 1 has its bottom at -210 and a
        // centred pivot at -160.
        rt->setAnchoredPosition(cellMin + cellSize_ * rt->pivot());
    }
}

}  // namespace tumble::ui
