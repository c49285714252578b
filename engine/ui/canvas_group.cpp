/*
 * Clamps group alpha and resolves interactability by climbing from an object towards its root.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace tumble::ui {

void CanvasGroup::setAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

bool groupsAllowInteraction(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable()) return false;
            // Tested after interactable(), so this group's own refusal still counts.
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace tumble::ui
