/*
 * Keeps the outline's settings within range, marking the graphic dirty on each change, and adds
 * the offset copies when the graphic rebuilds.
 */
#include "engine/ui/circular_outline.h"

#include <algorithm>

namespace tumble::ui {

void CircularOutline::setColor(Color c) {
    color_ = c;
    markGraphicDirty();
}

void CircularOutline::setDistance(float d) {
    distance_ = std::max(d, 0.0f);
    markGraphicDirty();
}

void CircularOutline::setCopies(int n) {
    copies_ = std::clamp(n, 1, 64);
    markGraphicDirty();
}

void CircularOutline::modifyVertices(UiVertexList& triangles) {
    // An outline with no distance or no alpha could not be seen.
    if (distance_ <= 0 || color_.a <= 0) return;
    insertOffsetCopies(triangles, 0, triangles.size(), circleOffsets(distance_, copies_), Color32::from(color_));
}

}  // namespace tumble::ui
