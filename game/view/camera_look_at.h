#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

/// Keeps its object turned so that its forward axis points at a target's world position,
/// world up as the up hint, every frame.
class CameraLookAt : public Component {
public:
    Ref<GameObject> target;  ///< looked at through its transform

    void update() override;
};

}  // namespace tumble
