#include "game/skins/skin_display_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tumble {

void SkinDisplayCtrl::retake() {
    frames_ = 0;
    if (skinPos) skinPos->setActive(true);
    if (Camera* cam = skinCam.get()) cam->setEnabled(true);
    setEnabled(true);
}

void SkinDisplayCtrl::update() {
    // The renderer draws after the updates, so the camera goes off in the update after its
    // fifth picture.
    if (++frames_ <= kPortraitFrames) return;
    if (Camera* cam = skinCam.get()) cam->setEnabled(false);
    // Nothing draws the model any more: it stops animating and leaves the physics world.
    if (skinPos) skinPos->setActive(false);
    setEnabled(false);
}

}  // namespace tumble
