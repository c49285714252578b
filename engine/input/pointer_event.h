#pragma once
#include "engine/core/math.h"

namespace tumble {

/// One pointer event (a touch or a mouse button), as the input system hands it to the UI
/// and to tap receivers. Positions are in pixels of the drawable with y up from the bottom
/// edge, as screen points are everywhere in the engine.
struct PointerEventData {
    vec2 position{0};       ///< where the pointer is now
    vec2 delta{0};          ///< movement since the previous event of this press
    vec2 pressPosition{0};  ///< where the press began
    int button = 0;         ///< 0: touch or left button, 1: right, 2: middle
    int pointerId = 0;      ///< which finger (0 for the mouse)
};

}  // namespace tumble
