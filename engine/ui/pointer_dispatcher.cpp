/*
 * Follows one press from down to up or cancel. pointerDown raycasts and stores the handlers found
 * from the hit object upwards; moves and the release then go to those stored handlers, whatever
 * lies under the pointer by then, and a second raycast at release only decides the click.
 * Callbacks may destroy objects, so a handler is resolved through live right before it is called.
 * pointerUp and cancel copy the state and reset it before they call out, which lets a handler
 * begin a new press.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raycast.h"

namespace tumble::ui {

namespace {

/// The nearest active, enabled component implementing H on `from` or its ancestors.
template <class H>
Ref<Component> findHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            if (dynamic_cast<H*>(&c) && c.isActiveAndEnabled() && !c.isDestroyed()) return c.refAs<Component>();
        }
    return {};
}

// Resolves a stored handler, or gives null when it is gone or marked destroyed. Being enabled is
// not checked here, so a component disabled during the press still gets its closing onPointerUp or
// onEndDrag.
template <class H>
H* live(const Ref<Component>& r) {
    Component* c = r.get();
    return c && !c->isDestroyed() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

bool PointerDispatcher::pointerDown(const PointerEventData& e) {
    // A new press while one is held first closes the old one, so its handlers get their
    // onPointerUp and onEndDrag.
    if (pressed_) cancel();
    UiHit hit = raycastUi(world_, e.position);
    if (!hit) return false;
    pressed_ = true;
    last_ = e;
    hitObject_ = hit.graphic->gameObject().ref();
    // The press is taken but no targets are stored, so later moves and the release find nothing to
    // call.
    if (!hit.interactable) return true;
    GameObject* obj = &hit.graphic->gameObject();
    upTarget_ = findHandler<PointerUpHandler>(obj);
    clickTarget_ = findHandler<PointerClickHandler>(obj);
    dragTarget_ = findHandler<DragHandler>(obj);
    clickEligible_ = static_cast<bool>(clickTarget_);
    if (auto ref = findHandler<PointerDownHandler>(obj))
        if (auto* h = live<PointerDownHandler>(ref)) h->onPointerDown(e);
    return true;
}

void PointerDispatcher::pointerMove(const PointerEventData& e) {
    if (!pressed_) return;
    last_ = e;
    if (dragging_) {
        if (auto* d = live<DragHandler>(dragTarget_)) d->onDrag(e);
        return;
    }
    if (!dragTarget_ || glm::length(e.position - e.pressPosition) < dragThreshold_) return;
    dragging_ = true;
    clickEligible_ = false;
    // The press turns into a drag: the pressed button lets go of its pressed look.
    if (auto* u = live<PointerUpHandler>(upTarget_)) u->onPointerUp(e);
    // Without this the release would send a second onPointerUp to the same element.
    upTarget_.reset();
    if (auto* d = live<DragHandler>(dragTarget_)) {
        d->onBeginDrag(e);
        // Resolved again because onBeginDrag may destroy the handler. The event that crosses the
        // threshold also counts as the first onDrag, so its movement is not lost.
        if (auto* again = live<DragHandler>(dragTarget_)) again->onDrag(e);
    }
}

void PointerDispatcher::pointerUp(const PointerEventData& e) {
    if (!pressed_) return;
    last_ = e;
    // Copy what is needed first: a handler may press again or destroy anything.
    Ref<Component> up = upTarget_, drag = dragTarget_, click = clickTarget_;
    const bool dragging = dragging_, eligible = clickEligible_;
    reset();
    if (auto* u = live<PointerUpHandler>(up)) u->onPointerUp(e);
    if (dragging) {
        if (auto* d = live<DragHandler>(drag)) d->onEndDrag(e);
        return;
    }
    if (!eligible) return;
    UiHit hit = raycastUi(world_, e.position);
    if (!hit || !hit.interactable) return;
    Ref<Component> releasedOn = findHandler<PointerClickHandler>(&hit.graphic->gameObject());
    if (releasedOn && releasedOn == click)
        if (auto* c = live<PointerClickHandler>(releasedOn)) c->onPointerClick(e);
}

void PointerDispatcher::cancel() {
    if (!pressed_) return;
    Ref<Component> up = upTarget_, drag = dragTarget_;
    const bool dragging = dragging_;
    const PointerEventData e = last_;
    reset();
    if (auto* u = live<PointerUpHandler>(up)) u->onPointerUp(e);
    if (dragging)
        if (auto* d = live<DragHandler>(drag)) d->onEndDrag(e);
}

void PointerDispatcher::reset() {
    pressed_ = dragging_ = clickEligible_ = false;
    hitObject_.reset();
    upTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
}

}  // namespace tumble::ui
