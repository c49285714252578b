#pragma once
#include <string_view>

#include "engine/physics/physics_layers.h"

namespace tumble {

/// The layers a stage clone puts its pieces on, found in the world's layer table.
struct StageLayers {
    int movable = PhysicsLayers::kDefault;   ///< the bases' tap boxes (kMovableLayer)
    int stageTap = PhysicsLayers::kDefault;  ///< the gate's and cannon's tap boxes, the gate wings
    LayerMask movableMask = 0;               ///< the stage's movableLayerMask
};

/// Index of the layer `name`, added when missing, colliding with nothing: rays find its
/// colliders, bodies pass through them. -1 when every layer is taken.
int ensureRayOnlyLayer(PhysicsLayers& layers, std::string_view name);

}  // namespace tumble
