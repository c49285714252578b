#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/sched/task.h"

namespace tumble {

class Animator;

/// A simpler swimming enemy that patrols on its own wherever it is placed: the enemy's
/// pattern with fixed values. It turns back once strictly beyond world x +-3, snapping to
/// yaw -+90 at once; attack runs to 0.7 units short of the target at 8 units per second,
/// sets "attack" and asks for the blood effect 0.4 s later (no vibration, and it carries
/// nothing off). The stage flow never drives it.
class SharkCtrl : public Component {
public:
    Ref<Animator> animator;  ///< bool "swimming"; trigger "attack"
    bool isSwimming = true;
    vec3 dir{1, 0, 0};

    static constexpr float kTurningPoint = 3, kAttackPosOffset = 0.7f, kAttackFxDelay = 0.4f;
    static constexpr float kSwimSpeed = 1, kRunSpeed = 8;

    void attack(vec3 attackPos);
    Task attackAsync(vec3 attackPos);
    void backToSwim();

    void start() override;

private:
    void patrol();
    void turnTo(float sign);
};

}  // namespace tumble
