/*
 * Expresses the screen's safe area as anchors, or fills the parent when no screen is found.
 */
#include "engine/ui/safe_area_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"

namespace tumble::ui {

void SafeAreaFitter::fit() {
    const UiScreen* s = findScreen(world());
    RectTransform& rt = rectOf(gameObject());
    if (!s) {
        rt.stretch();
        return;
    }
    const UiRect safe = s->safeArea();
    const vec2 size = s->size();
    // Dividing by the screen size gives fractions: a safe area from 0 to 1900 on a screen 2000
    // high puts the anchors at 0 and 0.95.
    rt.setAnchors(safe.min() / size, safe.max() / size);
    rt.setSizeDelta(vec2(0));
    rt.setAnchoredPosition(vec2(0));
}

}  // namespace tumble::ui
