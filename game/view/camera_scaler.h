#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tumble {

class Camera;

/// Scales the whole picture of the camera on its object along the camera's view axes: each
/// frame, just before the camera is drawn (after every update), its projection becomes the
/// one the camera derives from its settings times diag(scale.x, scale.y, scale.z, 1).
/// (-1, 1, 1) mirrors the picture left to right. An odd number of negative factors turns
/// every triangle's winding round, so that camera (and only that one) then culls the other
/// face. A new component has (0, 0, 0), which collapses the picture: the scene sets it.
class CameraScaler : public Component {
public:
    vec3 scale{0};

    void awake() override;
    void lateUpdate() override { apply(); }
    /// Rebuilds the camera's projection and culling from `scale` now.
    void apply();

private:
    Camera* mainCam = nullptr;
};

}  // namespace tumble
