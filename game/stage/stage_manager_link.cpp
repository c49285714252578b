/*
 * Passes the character's start, goal check and end to whichever manager Instance holds at the
 * moment of the call, keeping no pointer itself.
 */
#include "game/stage/stage_manager_link.h"

#include "game/stage/stage_manager.h"

namespace tumble {

void StageManagerLink::startStage() {
    if (StageManager::Instance) StageManager::Instance->startStage();
}

bool StageManagerLink::checkGoal() { return StageManager::Instance && StageManager::Instance->checkGoal(); }

void StageManagerLink::endStage() {
    if (StageManager::Instance) StageManager::Instance->endStage();
}

}  // namespace tumble
