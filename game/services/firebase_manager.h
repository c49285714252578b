#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tumble {

/// The launch-day tracker's entry for the stage flow. Until the tracker is built it only
/// counts the clears it is told of. One per game (`FirebaseManager::Instance`).
class FirebaseManager : public Component, public Singleton<FirebaseManager> {
public:
    void logStageClear(int stageID);
    int clearsLogged() const { return clears_; }

    void awake() override;

private:
    int clears_ = 0;
};

}  // namespace tumble
