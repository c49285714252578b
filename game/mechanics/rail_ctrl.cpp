/*
 * Copies the end objects' world positions into the line when asked; the line does not follow them,
 * so whoever moves an end has to send "redrawLine".
 */
#include "game/mechanics/rail_ctrl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/color.h"
#include "engine/render/line_renderer.h"

namespace tumble {

RailCtrl::RailCtrl() {
    // Mirrored stages send this while they are still being built.
    onMessage("redrawLine", [this] { redrawLine(); });
}

void RailCtrl::drawLine() {
    if (!line) return;
    line->setPositionCount(2);
    line->setColors(Color(1, 1, 1, 1), Color(1, 1, 1, 1));
    // Points after the second are ignored.
    const size_t n = std::min<size_t>(points.size(), 2);
    for (size_t i = 0; i < n; ++i)
        if (points[i]) line->setPosition(static_cast<int>(i), points[i]->transform().position());
}

}  // namespace tumble
