/*
 * Filters trigger entries by layer, so the character's other parts and loose props pass through
 * without a log line.
 */
#include "game/mechanics/goal_obj_ctrl.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace tumble {

void GoalObjCtrl::onTriggerEnter(const TriggerInfo& trigger) {
    const GameObject* other = trigger.other();
    if (!other || other->layer() != PhysicsLayers::kPlayerPelvis) return;
    std::string layerName = "PlayerPelvis";
    // The layer's name comes from the physics service when there is one; otherwise the literal
    // above is logged.
    if (const PhysicsWorld* physics = world().service<PhysicsWorld>())
        layerName = std::string(physics->layers().name(other->layer()));
    world().log().info("Goal!! layer:" + layerName + " name:" + other->name());
}

}  // namespace tumble
