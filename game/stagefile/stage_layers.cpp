/*
 * Finds or adds a named layer and clears each collision pair it still has, its own included.
 */
#include "game/stagefile/stage_layers.h"

namespace tumble {

int ensureRayOnlyLayer(PhysicsLayers& layers, std::string_view name) {
    const int index = layers.add(name);
    if (index < 0) return -1;
    for (int i = 0; i < PhysicsLayers::kCount; ++i)
        if (layers.collides(index, i)) layers.setCollides(index, i, false);
    return index;
}

}  // namespace tumble
