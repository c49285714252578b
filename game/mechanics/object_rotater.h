#pragma once
#include "engine/core/component.h"

namespace tumble {

/// A spinner: turns its object about its own z axis in the positive sense, every fixed step
/// (its bar is solid, so the physics must see the same turning at any frame rate).
class ObjectRotater : public Component {
public:
    // Template data.
    float rotateSpd = 10.0f;  ///< degrees per second

    void fixedUpdate() override;
};

}  // namespace tumble
