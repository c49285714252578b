#include "game/stage/stage_manager.h"

namespace tumble {

// Placeholder bodies while the stage flow is written; replaced in the next commits.
const std::vector<std::string>& StageManager::nameList() {
    static const std::vector<std::string> names;
    return names;
}
bool StageManager::loadStage(bool) { return false; }
void StageManager::unloadStage() {}
void StageManager::restartStage(bool, bool) {}
void StageManager::gotoNextStage() {}
void StageManager::DebugBtn(const std::string&) {}
int StageManager::getLoadStageID(int stageID) const { return stageID; }
void StageManager::stageTestCalc() {}
void StageManager::createPlayerToStage() {}
void StageManager::showFukidashi() {}
void StageManager::endDrag(vec3) {}
void StageManager::setCameraSize() {}
void StageManager::startStage() {}
void StageManager::endStage() {}
bool StageManager::checkGoal() { return false; }
void StageManager::removePlatforms() {}
void StageManager::hideMidWall() {}
void StageManager::showExcellentPanel() {}
void StageManager::showClearPanel() {}
void StageManager::playerDropIntoSea(Transform&) {}
void StageManager::fadeOut() {}
Task StageManager::fadeOutAndRestart(float) { co_return; }
void StageManager::addForceToPlayer(vec3, float) {}
Transform* StageManager::getPlayerTrn() { return nullptr; }
void StageManager::createBloodFx() {}
void StageManager::Vibrate(int) {}
void StageManager::offerSkin(int) {}
void StageManager::deleteUIEffect() {}
void StageManager::awake() { claimInstance(*this); }
void StageManager::start() {}
void StageManager::onDestroy() {}
void StageManager::stopFade() {}

}  // namespace tumble
