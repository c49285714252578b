#include "game/skins/skin_display_ctrl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/static_batch.h"

namespace tumble {

void SkinDisplayCtrl::retake() {
    frames_ = 0;
    hurriedTo_ = kPortraitFrames;  // no turn to wait for: the screen shows it already
    if (skinPos) skinPos->setActive(true);
    setEnabled(true);
}

void SkinDisplayCtrl::hurry() {
    if (taken()) return;
    // This frame's update makes frames_ + 1: draw then, but never before the fifth.
    hurriedTo_ = std::min(hurriedTo_, std::max(frames_ + 1, kPortraitFrames));
}

void SkinDisplayCtrl::putAway() {
    if (Camera* cam = skinCam.get()) cam->setEnabled(false);
    if (StaticBatch* b = batch.get()) b->release();
    if (skinPos) skinPos->setActive(false);
    setEnabled(false);
}

int SkinDisplayCtrl::pictureFrame() const { return std::min(kPortraitFrames + std::max(turn, 0), hurriedTo_); }

void SkinDisplayCtrl::update() {
    // The renderer draws after the updates: the camera is on in the update of the picture's
    // frame only, and goes off in the update after it.
    const int picture = pictureFrame();
    ++frames_;
    if (Camera* cam = skinCam.get()) cam->setEnabled(frames_ == picture);
    // Merged as the pose stands when the picture is drawn, after this frame's animation.
    if (StaticBatch* b = batch.get(); b && skinCam && skinPos && frames_ == picture) b->capture(*skinPos, *skinCam);
    if (frames_ <= picture) return;
    // Nothing draws the model any more: it stops animating and leaves the physics world.
    putAway();
}

}  // namespace tumble
