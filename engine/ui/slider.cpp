/*
 * Keeps a value within a range and shows it through the horizontal anchors of a fill and a handle.
 * Value changes from code and from the pointer meet in set(), which constrains, stores, redraws
 * and then notifies. Pointer positions first become a fraction of the area the fill moves across.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace tumble::ui {

float Slider::constrain(float v) const {
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    // std::clamp in constrain() needs its low end not to exceed its high end.
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool w) {
    wholeNumbers_ = w;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    const float c = constrain(v);
    // Compared after constraining: at 1 on a 0 to 1 range, setting 5 gives 1 again and notifies
    // nobody.
    const bool changed = c != value_;
    value_ = c;
    updateVisuals();
    if (changed && notify) changed_.onNext(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::setFillRect(RectTransform* r) {
    fill_ = r ? r->refAs<RectTransform>() : Ref<RectTransform>();
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r ? r->refAs<RectTransform>() : Ref<RectTransform>();
    updateVisuals();
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        // Only x changes, so the vertical anchors set up in the layout survive. A value of 30 in
        // 20 to 60 gives t = 0.25, and the fill covers the left quarter.
        f->setAnchorMin({0, f->anchorMin().y});
        f->setAnchorMax({t, f->anchorMax().y});
    }
    if (RectTransform* h = handle_.get()) {
        h->setAnchorMin({t, h->anchorMin().y});
        h->setAnchorMax({t, h->anchorMax().y});
    }
}

void Slider::setFromPointer(const PointerEventData& e) {
    if (!isInteractable()) return;
    // The fill moves across its parent (the fill area); without a fill, across the slider.
    RectTransform* area = nullptr;
    if (RectTransform* f = fill_.get())
        if (GameObject* p = f->gameObject().parent()) area = p->getComponent<RectTransform>();
    if (!area) area = gameObject().getComponent<RectTransform>();
    if (!area) return;
    const UiRect r = area->rect();
    if (r.width <= 0) return;
    const vec2 local = area->screenToLocal(e.position);
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75. The clamp holds a drag beyond
    // either end at that end.
    setNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onBeginDrag(const PointerEventData& e) { setFromPointer(e); }
void Slider::onDrag(const PointerEventData& e) { setFromPointer(e); }

}  // namespace tumble::ui
