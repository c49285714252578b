#include "game/view/camera_scaler.h"

#include "engine/core/game_object.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"

namespace tumble {

void CameraScaler::awake() { mainCam = gameObject().getComponent<Camera>(); }

void CameraScaler::apply() {
    if (!mainCam) return;
    // Drop last frame's matrix: the camera's own, then scaled in view space.
    mainCam->resetProjectionMatrix();
    const mat4 s = glm::scale(mat4(1), scale);
    mainCam->setProjectionMatrix(mainCam->projectionMatrix() * s);
    // The renderer reads this per camera, so normal culling needs no restoring afterwards.
    mainCam->setInvertCulling(scale.x * scale.y * scale.z < 0);
}

}  // namespace tumble
