/*
 * Passes a tap to the stage manager without opening anything; the wings are released when
 * StageCtrl::startStage calls openGate. Each reference is tested alone, so a gate with one wing
 * still opens.
 */
#include "game/mechanics/start_gate_ctrl.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void StartGateCtrl::openGate() {
    if (leftFlip) leftFlip->setKinematic(false);
    if (rightFlip) rightFlip->setKinematic(false);
    if (leftCollider) leftCollider->setEnabled(false);
    if (rightCollider) rightCollider->setEnabled(false);
}

void StartGateCtrl::onPointerClick(const PointerEventData&) {
    world().log().info("Platform Clicked");
    if (StageManager* sm = StageManager::Instance.get()) sm->startStage();
}

}  // namespace tumble
