/*
 * Turns the interactable flag, the canvas groups above and the pointer's press into one tint, and
 * fades the target graphic towards it. The pointer handlers only record the press; lateUpdate()
 * works out the wanted tint, restarts the fade when that changes and hands the blended colour to
 * the graphic.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace tumble::ui {

void Selectable::awake() {
    if (!targetChosen_)
        if (auto* g = gameObject().getComponent<Graphic>()) target_ = g->refAs<Graphic>();
    // All three start equal, so the widget appears in its state's tint without a fade.
    shown_ = fadeFrom_ = fadeTo_ = stateTint();
    if (Graphic* g = target_.get()) g->setTint(shown_);
}

Graphic* Selectable::targetGraphic() const { return target_.get(); }

void Selectable::setTargetGraphic(Graphic* g) {
    targetChosen_ = true;
    target_ = g ? g->refAs<Graphic>() : Ref<Graphic>();
    if (g) g->setTint(shown_);
}

bool Selectable::isInteractable() const { return interactable_ && groupsAllowInteraction(gameObject()); }

Color Selectable::stateTint() const {
    if (!isInteractable()) return colors_.disabled;
    return pressed_ ? colors_.pressed : colors_.normal;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) pressed_ = true;
}

// Not tied to isInteractable(), so a widget disabled during a press still lets go of it.
void Selectable::onPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::lateUpdate() {
    if (!targetChosen_ && !target_)  // the graphic may have been added after the widget
        if (auto* g = gameObject().getComponent<Graphic>()) target_ = g->refAs<Graphic>();
    // States change from many places (groups above, code, the pointer): follow them here.
    const Color want = stateTint();
    if (!(want == fadeTo_)) {
        // Starts from the tint now showing, so a change in mid-fade does not jump.
        fadeFrom_ = shown_;
        fadeTo_ = want;
        fadeElapsed_ = 0;
    }
    if (!(shown_ == fadeTo_)) {
        fadeElapsed_ += world().time().unscaledDeltaTime();
        const float t = colors_.fadeDuration > 0 ? std::min(fadeElapsed_ / colors_.fadeDuration, 1.0f) : 1.0f;
        shown_ = t >= 1 ? fadeTo_ : lerp(fadeFrom_, fadeTo_, t);
    }
    if (Graphic* g = target_.get()) g->setTint(shown_);
}

}  // namespace tumble::ui
