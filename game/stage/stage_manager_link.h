#pragma once
#include "game/characters/stage_link.h"

namespace tumble {

/// The character's line to the stage flow: forwards to the live StageManager, and does
/// nothing (or answers false) while there is none.
class StageManagerLink : public StageLink {
public:
    void startStage() override;
    bool checkGoal() override;
    void endStage() override;
};

}  // namespace tumble
