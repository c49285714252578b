/*
 * Filters trigger entries by the layer of the entering collider and reports each pelvis entry to
 * the stage manager; repeated entries are not held back here.
 */
#include "game/mechanics/sea_trigger_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_layers.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void SeaTriggerCtrl::onTriggerEnter(const TriggerInfo& trigger) {
    Collider* entering = trigger.otherCollider.get();
    if (!entering || entering->gameObject().layer() != PhysicsLayers::kPlayerPelvis) return;
    if (StageManager* sm = StageManager::Instance.get()) sm->playerDropIntoSea(entering->transform());
}

}  // namespace tumble
