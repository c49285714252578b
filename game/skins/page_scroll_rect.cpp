#include "game/skins/page_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/skins/skin_panel_ctrl.h"

namespace tumble {

float PageScrollRect::getPageWidth() const {
    // Read from the grid each time: the view may be asked to page before it first wakes
    // (the skin screen turns to the current skin's page while it opens).
    float w = 0;
    if (const ui::RectTransform* c = content())
        if (auto* grid = c->gameObject().getComponent<ui::GridLayoutGroup>()) w = grid->cellSize().x + grid->spacing().x;
    return w > 0 ? w : 1;
}

int PageScrollRect::getPageIndex() const {
    const ui::RectTransform* c = content();
    if (!c) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(c->anchoredPosition().x / getPageWidth()));
}

void PageScrollRect::lightDot(int index) {
    if (SkinPanelCtrl* panel = skinPanel.get()) panel->updatePageDots(std::abs(index));
}

void PageScrollRect::onBeginDrag(const PointerEventData& e) {
    dragPageIndex = prevPageIndex;
    snapTwn.kill();
    ScrollRect::onBeginDrag(e);
}

void PageScrollRect::onDrag(const PointerEventData& e) {
    const int i = getPageIndex();
    if (i != dragPageIndex) {
        dragPageIndex = i;
        lightDot(i);
    }
    ScrollRect::onDrag(e);
}

void PageScrollRect::onEndDrag(const PointerEventData& e) {
    ScrollRect::onEndDrag(e);
    stopMovement();
    int page = getPageIndex();
    if (page == prevPageIndex && std::abs(e.delta.x) >= kFlickPixels) page += e.delta.x > 0 ? 1 : -1;
    movePageTo(std::min(page, 0), true);
}

void PageScrollRect::movePageTo(int page, bool withTween) {
    int p = page >= 0 ? -page : page;
    // Never past the last page: beyond it the content would show an empty page.
    p = std::max(p, -(std::max(pageCount, 1) - 1));
    ui::RectTransform* c = content();
    if (c) {
        const float x = getPageWidth() * static_cast<float>(p);
        snapTwn.kill();
        if (withTween) {
            snapTwn = tween::anchorMoveX(*c, x, kSnapSeconds).setEase(Ease::OutCubic);
        } else {
            c->setAnchoredPosition({x, c->anchoredPosition().y});
        }
    }
    lightDot(p);
    prevPageIndex = p;
}

}  // namespace tumble
