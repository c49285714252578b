/*
 * Both door directions share one tween handle, so a new turn replaces the running one instead of
 * competing with it for the hinge's rotation.
 */
#include "game/mechanics/door_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"

namespace tumble {

namespace {
constexpr float kHingeSeconds = 1.0f;
}

void DoorCtrl::openDoor() { turnHinge(vec3(0, -110, 0)); }

void DoorCtrl::closeDoor() { turnHinge(vec3(0, 0, 0)); }

void DoorCtrl::turnHinge(vec3 degrees) {
    doorTwn.kill();
    if (!doorHinge) return;
    doorTwn = tween::rotate(*doorHinge, eulerDegrees(degrees), kHingeSeconds);
}

void DoorCtrl::setConfetti(bool isActive) {
    // Entries whose object is gone are skipped.
    for (const Ref<GameObject>& c : confettiList)
        if (c) c->setActive(isActive);
}

}  // namespace tumble
