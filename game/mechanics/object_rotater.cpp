/*
 * Turns the object by rotateSpd times the fixed step; multiplying on the right keeps the axis its
 * own z.
 */
#include "game/mechanics/object_rotater.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace tumble {

void ObjectRotater::fixedUpdate() {
    Transform& t = transform();
    const float degrees = rotateSpd * world().time().fixedDeltaTime();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), vec3(0, 0, 1)));
}

}  // namespace tumble
