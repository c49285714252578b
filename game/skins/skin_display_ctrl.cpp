#include "game/skins/skin_display_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tumble {

void SkinDisplayCtrl::retake() {
    frames_ = 0;
    if (skinPos) skinPos->setActive(true);
    setEnabled(true);
}

void SkinDisplayCtrl::update() {
    // The renderer draws after the updates: the camera is on in the update of the fifth frame
    // only, and goes off in the update after it.
    ++frames_;
    if (Camera* cam = skinCam.get()) cam->setEnabled(frames_ == kPortraitFrames);
    if (frames_ <= kPortraitFrames) return;
    // Nothing draws the model any more: it stops animating and leaves the physics world.
    if (skinPos) skinPos->setActive(false);
    setEnabled(false);
}

}  // namespace tumble
