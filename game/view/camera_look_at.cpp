/*
 * Turns its object towards a target on each update, when there is one.
 */
#include "game/view/camera_look_at.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace tumble {

void CameraLookAt::update() {
    GameObject* t = target.get();
    if (!t) return;
    const vec3 toward = t->transform().position() - transform().position();
    // A zero vector has no direction, so the rotation stays.
    if (glm::length(toward) > 0) transform().setRotation(lookRotation(toward));
}

}  // namespace tumble
