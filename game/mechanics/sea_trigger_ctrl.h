#pragma once
#include "engine/core/component.h"

namespace tumble {

/// The catch volume below the stage (on a trigger collider): when the character's pelvis
/// ("PlayerPelvis" layer) enters, it hands the pelvis's transform to
/// StageManager::playerDropIntoSea. Everything else is ignored.
class SeaTriggerCtrl : public Component {
public:
    void onTriggerEnter(const TriggerInfo& trigger) override;
};

}  // namespace tumble
