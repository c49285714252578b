#pragma once
#include "engine/core/component.h"

namespace tumble {

/// A spinner: turns its object about its own z axis every frame, in the positive sense.
class ObjectRotater : public Component {
public:
    // Template data.
    float rotateSpd = 10.0f;  ///< degrees per second

    void update() override;
};

}  // namespace tumble
