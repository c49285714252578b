/*
 * Spaces children evenly in world x; with the defaults, children 0, 1 and 2 land at x 20, 22 and
 * 24.
 */
#include "game/mechanics/child_layout.h"

#include "engine/core/game_object.h"

namespace tumble {

void ChildLayout::layoutChild() {
    GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i)
        self.child(i).transform().setPosition(offset + vec3(interval * static_cast<float>(i), 0, 0));
}

}  // namespace tumble
