/*
 * Passes a tap to the stage manager without firing; the shot comes when StageCtrl::startStage
 * calls launch on a cannon stage. Without a manager both do nothing.
 */
#include "game/mechanics/start_cannon_ctrl.h"

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {
constexpr float kLaunchPower = 20.0f;
}

void StartCannonCtrl::launch() {
    if (StageManager* sm = StageManager::Instance.get()) sm->addForceToPlayer(transform().position(), kLaunchPower);
}

void StartCannonCtrl::onPointerClick(const PointerEventData&) {
    world().log().info("Platform Clicked");
    if (StageManager* sm = StageManager::Instance.get()) sm->startStage();
}

}  // namespace tumble
