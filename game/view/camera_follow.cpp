/*
 * Stores the offset to the target in start() and adds it back in lateUpdate().
 */
#include "game/view/camera_follow.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tumble {

void CameraFollow::start() {
    // Without a target here the offset stays zero.
    if (GameObject* t = target.get()) offset = transform().position() - t->transform().position();
}

void CameraFollow::lateUpdate() {
    if (GameObject* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

}  // namespace tumble
