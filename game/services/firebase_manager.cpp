/*
 * Counts and logs stage clears; only an instance whose claim succeeds has its object kept across
 * scene loads.
 */
#include "game/services/firebase_manager.h"

#include <string>

#include "engine/platform/log.h"

namespace tumble {

void FirebaseManager::awake() {
    if (claimInstance(*this)) world().dontDestroyOnLoad(gameObject());
}

void FirebaseManager::logStageClear(int stageID) {
    ++clears_;
    world().log().info("stage clear logged: " + std::to_string(stageID));
}

}  // namespace tumble
