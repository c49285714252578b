#include "game/skins/skin_display_ctrl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tumble {

void SkinDisplayCtrl::retake() {
    frames_ = 0;
    wait_ = 0;
    if (skinPos) skinPos->setActive(true);
    setEnabled(true);
}

void SkinDisplayCtrl::hurry() {
    if (taken()) return;
    if (wait_ < 0) wait_ = std::max(turn, 0);
    // This frame's update makes frames_ + 1: draw then, but never before the fifth.
    wait_ = std::min(wait_, std::max(frames_ + 1 - kPortraitFrames, 0));
}

void SkinDisplayCtrl::update() {
    // The renderer draws after the updates: the camera is on in the update of the picture's
    // frame only, and goes off in the update after it.
    if (wait_ < 0) wait_ = std::max(turn, 0);
    const int pictureFrame = kPortraitFrames + wait_;
    ++frames_;
    if (Camera* cam = skinCam.get()) cam->setEnabled(frames_ == pictureFrame);
    if (frames_ <= pictureFrame) return;
    // Nothing draws the model any more: it stops animating and leaves the physics world.
    if (skinPos) skinPos->setActive(false);
    setEnabled(false);
}

}  // namespace tumble
