/*
 * Brings a scroll view's content to rest on whole pages and publishes the page number when it
 * changes. awake ties it to the scroll view's drag events: the start of a drag kills a running
 * snap, and its end picks a target page and hands it to setPage. setPage clamps the page, asks
 * contentXFor for the matching anchoredPosition.x and tweens or jumps there. The page width is
 * read from the viewport on each call, so a resized view changes the pages without further notice.
 */
#include "engine/ui/page_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/input/pointer_event.h"
#include "engine/rx/subscription.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"

namespace tumble::ui {

void PageSnap::awake() {
    scroll_ = gameObject().getComponent<ScrollRect>();
    if (!scroll_) {
        world().log().error("PageSnap on '" + gameObject().name() + "' needs a ScrollRect on the same object; add one first");
        return;
    }
    scroll_->setInertia(false);
    scroll_->dragBegan().subscribe([this](const PointerEventData&) { snap_.kill(); }).addTo(*this);
    scroll_->dragEnded()
        .subscribe([this](const PointerEventData& e) {
            const float w = pageWidth();
            if (w <= 0) return;
            // Pages scrolled so far, as a fraction. At 2.4 a slow release goes to page 2, a flick
            // left to floor(2.4) + 1 = 3 and a flick right to ceil(2.4) - 1 = 2.
            const float at = (scroll_->viewBounds().x - scroll_->contentBounds().x) / w;
            const Canvas* c = scroll_->content() ? scroll_->content()->canvas() : nullptr;
            // Pointer positions are pixels and flickDistance_ is canvas units, hence the division
            // by the canvas scale.
            const float moved = (e.position.x - e.pressPosition.x) / (c ? c->scaleFactor() : 1.0f);
            int target = static_cast<int>(std::lround(at));
            if (moved < -flickDistance_) target = static_cast<int>(std::floor(at)) + 1;  // dragged left: next page
            else if (moved > flickDistance_) target = static_cast<int>(std::ceil(at)) - 1;
            setPage(target, true);
        })
        .addTo(*this);
}

float PageSnap::pageWidth() const { return scroll_ ? scroll_->viewBounds().width : 0; }

int PageSnap::pageCount() const {
    const float w = pageWidth();
    if (w <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(scroll_->contentBounds().width / w)));
}

float PageSnap::contentXFor(int page) const {
    RectTransform* content = scroll_->content();
    const float wantMin = scroll_->viewBounds().x - static_cast<float>(page) * pageWidth();
    return content->anchoredPosition().x + wantMin - scroll_->contentBounds().x;
}

void PageSnap::setPage(int page, bool animate) {
    if (!scroll_ || !scroll_->content()) return;
    page = std::clamp(page, 0, pageCount() - 1);
    RectTransform& content = *scroll_->content();
    snap_.kill();
    scroll_->stopMovement();
    const float x = contentXFor(page);
    if (animate && duration_ > 0) snap_ = tween::anchorMoveX(content, x, duration_).setEase(Ease::OutCubic);
    else content.setAnchoredPosition({x, content.anchoredPosition().y});
    // Announced when the snap starts, not when it arrives; page_ is stored first so that a
    // subscriber reading page() sees the new value.
    if (page != page_) {
        page_ = page;
        changed_.onNext(page);
    }
}

}  // namespace tumble::ui
