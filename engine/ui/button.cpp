/*
 * Turns pointer clicks and scripted clicks into one gated event stream.
 */
#include "engine/ui/button.h"

namespace tumble::ui {

void Button::click() {
    if (isInteractable() && isActiveAndEnabled()) clicks_.onNext(rx::Unit{});
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}  // namespace tumble::ui
