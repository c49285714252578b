#pragma once
#include "engine/core/component.h"

namespace tumble {

/// On a child of a stage's `platforms` container that needs nothing of its own when the
/// stage is mirrored (fixed platforms, bouncy objects, spinners): the container's negative
/// x scale already mirrors it. It answers "reversePlatform" so that only a piece that
/// really lacks its receiver makes the world log a missing one.
class StagePiece : public Component {
public:
    StagePiece() {
        onMessage("reversePlatform", [] {});
    }
};

}  // namespace tumble
