#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

/// Keeps its object (a camera, usually) at a fixed offset from a target: the offset is the
/// difference of their world positions at the first frame, and after every frame's updates
/// its world position is the target's plus that offset. No smoothing, no lag; a target
/// that teleports is followed exactly.
class CameraFollow : public Component {
public:
    Ref<GameObject> target;

    vec3 getOffset() const { return offset; }
    void start() override;
    void lateUpdate() override;

private:
    vec3 offset{0};
};

}  // namespace tumble
