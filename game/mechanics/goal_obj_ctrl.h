#pragma once
#include "engine/core/component.h"

namespace tumble {

/// The goal volume (on a trigger collider): logs the character's pelvis entering it,
/// "Goal!! layer:<layer> name:<object>". Whether the stage is cleared is the stage
/// controller's judgement, not this.
class GoalObjCtrl : public Component {
public:
    void onTriggerEnter(const TriggerInfo& trigger) override;
};

}  // namespace tumble
