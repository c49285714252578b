#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/sched/task.h"

namespace tumble {

class Animator;

/// The animal below the stage, on the root of every animal template. It patrols the bottom
/// along world x at 1 unit per second, turning back once it is strictly beyond
/// +-turningPoint (the direction flips at once, the body turns to yaw -+90 over 0.5 s).
/// Told where the character fell (attack), it stops patrolling, runs there at 8 units per
/// second to stop attackPosOffset short of the spot on its own side, sets the "attack"
/// trigger and, attackFxDelay seconds later, asks the stage manager for the blood effect and
/// a 600 ms vibration; then it stands still until backToWalk. The bite itself is the attack
/// clip's event "setPlayerToMouth", which hangs the character's pelvis from mouthTrn.
///
/// The animator is expected to start walking (bool "walk" true, "run" false); the stage
/// manager clones the animal at the world origin turned to yaw 90 (facing +x) under a
/// container at the origin without rotation or x scale, then calls initPos.
class EnemyCtrl : public Component {
public:
    // Template data.
    Ref<Animator> animator;      ///< bools "walk", "run"; trigger "attack"
    bool isWalking = true;       ///< patrolling
    float turningPoint = 3;      ///< half-width of the patrol, world x
    float bodyOffsetY = 0;       ///< height of the root above its container's origin
    float attackPosOffset = 0.7f;  ///< how far short of the target the run stops, along x
    float attackFxDelay = 0.4f;  ///< seconds from the "attack" trigger to the blood effect
    Ref<GameObject> mouthTrn;    ///< where the caught character hangs

    /// The patrol speed and the run speed, world units per second.
    static constexpr float kWalkSpeed = 1, kRunSpeed = 8;
    /// How long the body takes to turn round.
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr int kBiteVibrationMs = 600;

    /// Current direction of travel, (+-1, 0, 0).
    vec3 direction() const { return dir; }

    /// Places the animal at (0, bodyOffsetY, 0) in its container.
    void initPos();
    void turnLeft();
    void turnRight();
    /// Runs to `attackPos` (world) and bites there; the first step runs within the call.
    /// Called at most once per stage: a second call while one runs starts another.
    void attack(vec3 attackPos);
    Task attackAsync(vec3 attackPos);
    /// The bite, at the attack clip's event: takes the character's pelvis from the stage
    /// manager (limp and weightless) and hangs it from mouthTrn. Only during an attack of an
    /// enabled animal: a presented animal's clip bites nothing.
    void setPlayerToMouth();
    /// Stops the attack where it stands (a run already begun goes on to its end) and walks on
    /// from here in the current direction.
    void backToWalk();
    /// Plays the attack once, for the new-animal presentation.
    void animNewSkin();

    void awake() override;
    void start() override;

protected:
    vec3 dir{1, 0, 0};

private:
    void patrol();
    void turnTo(float sign);

    bool attacking_ = false;
};

}  // namespace tumble
