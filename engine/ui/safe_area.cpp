/*
 * Turns the screen's safe area from pixels into anchor fractions, worked out afresh on each call
 * so that a changed screen is picked up.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace tumble::ui {

void SafeArea::awake() { rectTransform = &rectOf(gameObject()); }

UiRect SafeArea::GetSafeArea() const {
    const UiScreen* s = findScreen(world());
    return s ? s->safeArea() : UiRect{0, 0, 1080, 1920};
}

void SafeArea::ApplySafeArea() {
    if (!rectTransform) rectTransform = &rectOf(gameObject());
    const UiScreen* s = findScreen(world());
    if (!s || s->size().x <= 0 || s->size().y <= 0) {
        rectTransform->setAnchors(vec2(0), vec2(1));
        return;
    }
    const UiRect r = s->safeArea();
    const vec2 size = s->size();
    // On a 1000 x 2000 screen, an area from (0, 100) to (1000, 1900) gives (0, 0.05) and (1,
    // 0.95).
    rectTransform->setAnchors(r.min() / size, r.max() / size);
}

}  // namespace tumble::ui
