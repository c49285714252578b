/*
 * Maps layer names to indices and stores, for each layer, a bit mask of the layers it collides
 * with. An empty name marks a free slot. Out-of-range indices read as an empty name or mask.
 */
#include "engine/physics/physics_layers.h"

#include <cassert>

namespace tumble {

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(kAllLayers);
    names_[kDefault] = "Default";
    names_[kPlayer] = "Player";
    names_[kPlayerPelvis] = "PlayerPelvis";
}

int PhysicsLayers::add(std::string_view name) {
    assert(!name.empty() && "PhysicsLayers::add: a layer needs a name");
    // Adding a known name returns its existing index, so repeated calls use no further slots.
    if (int i = indexOf(name); i >= 0) return i;
    for (int i = 0; i < kCount; ++i)
        if (names_[i].empty()) {
            names_[i] = std::string(name);
            return i;
        }
    return -1;
}

// Free slots are skipped, so an empty name gives -1 rather than the first free index.
int PhysicsLayers::indexOf(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::name(int layer) const {
    return layer >= 0 && layer < kCount ? std::string_view(names_[layer]) : std::string_view();
}

LayerMask PhysicsLayers::layerMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        int i = indexOf(n);
        assert(i >= 0 && "PhysicsLayers::layerMask: unknown layer name; add() it first");
        // With asserts compiled out, an unknown name gives bit(-1), which is 0 and adds nothing.
        mask |= bit(i);
    }
    return mask;
}

void PhysicsLayers::setCollides(int a, int b, bool collide) {
    assert(a >= 0 && a < kCount && b >= 0 && b < kCount && "PhysicsLayers::setCollides: layer index out of [0, 32)");
    if (collide) {
        // Both rows change to keep the matrix symmetric: for layers 1 and 2, row 1 gains 4 and row
        // 2 gains 2.
        matrix_[a] |= bit(b);
        matrix_[b] |= bit(a);
    } else {
        matrix_[a] &= ~bit(b);
        matrix_[b] &= ~bit(a);
    }
    ++version_;
}

bool PhysicsLayers::collides(int a, int b) const { return (collisionMask(a) & bit(b)) != 0; }

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return layer >= 0 && layer < kCount ? matrix_[layer] : 0;
}

}  // namespace tumble
