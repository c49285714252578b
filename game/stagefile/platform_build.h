#pragma once
#include "game/stagefile/stage_def.h"
#include "game/stagefile/stage_layers.h"

namespace tumble {

class GameObject;

/// Adds the child of the stage's `platforms` container that `def` describes, with its
/// component, colliders, meshes and (for a base) tap box and hint arrows; see
/// buildStageTemplate for the layout.
GameObject& buildPlatform(GameObject& platforms, const PlatformDef& def, const StageLayers& layers);

}  // namespace tumble
