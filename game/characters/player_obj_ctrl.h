#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/sched/task.h"
#include "engine/tween/sequence.h"
#include "game/characters/player_dir_type.h"

namespace tumble {

struct CharacterSkeleton;

/// The player character, on the root of a character template. It has two modes:
///   animated (a fresh clone): the animator poses the bones; every ragdoll body is kinematic,
///     every ragdoll collider is off, and `tapCollider` catches taps on the standing figure;
///   ragdoll: the animator is off; the bodies are dynamic under gravity with their colliders
///     on, and `tapCollider` is off (a tap on a limb reaches this component instead).
/// In ragdoll mode it watches the pelvis every fixed step and reports the end of the stage
/// once it has rested long enough (or at once inside the goal), through the world's
/// StageLink service. The pelvis rests on a step when its island sleeps; inside the goal
/// also when the pelvis itself has stayed under its sleep threshold for kStillPelvisSeconds
/// (a limb can flap against its joint for ever and keep the island awake while the body
/// lies still), which ends the stage there at once. It also owns the speech balloon beside
/// the head and fires the animator's named triggers.
///
/// The template must put each ragdoll body on a child of its bone (the object the animator
/// turns) and list the bodies parents first; the pose a body has under its bone when the
/// clone wakes is its rest place there.
class PlayerObjCtrl : public Component {
public:
    /// How long a pelvis must keep still in the goal to end the stage while its island stays awake.
    static constexpr float kStillPelvisSeconds = 1.0f;

    // Template data, set by the character builder.
    PhysicsMaterial playerPM;                         ///< the colliders' material, kept with the template
    AnimatorControllerPtr animatorController;         ///< the controller `animator` plays
    std::shared_ptr<const CharacterSkeleton> avatar;  ///< the rig the template was built from
    Ref<Animator> animator;
    std::vector<Ref<Rigidbody>> allRigidbody;  ///< the ragdoll's bodies, parents first
    std::vector<Ref<Collider>> allCollider;    ///< the ragdoll's colliders
    Ref<Rigidbody> outerRB;                    ///< its transform carries the facing; not a ragdoll body
    Ref<Rigidbody> mainPelvis;                 ///< one of allRigidbody
    Ref<GameObject> fukidashi;                 ///< the speech balloon, with a SpriteRenderer
    Ref<Collider> tapCollider;                 ///< on in animated mode only

    /// Rest threshold: seconds the pelvis must have slept in total before a rest away from
    /// the goal ends the stage. 0 at creation; the stage sets its own.
    float SleepTime() const { return sleepDetectTime; }
    void setSleepTime(float seconds) { sleepDetectTime = seconds; }
    /// The pelvis's accumulated rest is still below the threshold.
    bool IsAwake() const { return crntSleepTime < sleepDetectTime; }
    bool inRagdollMode() const { return isRagdoll; }

    /// Switches mode. To animated mode the root first moves to the pelvis and the bones take
    /// the pose the bodies lie in, so the animator fades in from where the ragdoll came to
    /// rest; to ragdoll mode the bodies keep the velocity of the animated motion. Repeating a
    /// switch repeats its settings (and the move of the root).
    void setRagdoll(bool isRagdoll);
    /// Turns every collider of allCollider on or off.
    void enableCollider(bool isEnabled);
    /// Sets every body of allRigidbody: gravity first, then the kinematic flag.
    void kinematicRigidbody(bool isKinematic, bool useGravity);
    /// Pushes every body away from `pos` as a velocity change of up to `pow`, fading to
    /// nothing at 4 units; an animated character goes limp first.
    void AddForceToPlayer(vec3 pos, float pow);
    /// Turns outerRB's transform to the world yaw of `dir`; any other value changes nothing.
    /// For animated mode: the bones hang below it, so turning it while limp would carry the
    /// ragdoll's bodies round with it.
    void look(PlayerDirType dir);

    /// Shows the balloon for 3 s (restarting the 3 s), mirrored to the other side first when
    /// `reverse`.
    void showFukidashi(bool reverse);
    /// Hides the balloon now and cancels a pending hide.
    void hideFukidashi();
    /// Mirrors the balloon to the other side of the character and restarts its sway.
    void reverseFukidashi();
    /// Stops the balloon's sway where it stands; with `isOn`, starts it again from there:
    /// a 1 s swell to 1.2x and drift outward and up, and back, for ever.
    void animFukidashi(bool isOn);
    /// Shows the balloon, waits 3 s, hides it.
    Task showFukidashiAsync();

    void animCry() { setTrigger("cry"); }
    void animIdle() { setTrigger("idle"); }
    void animRun() { setTrigger("run"); }
    void animHappy() { setTrigger("happy"); }
    void animStandUp() { setTrigger("standup_facedown"); }
    /// A new skin presented: "happy", then "idle" at once (it cheers).
    void animNewSkin() {
        setTrigger("happy");
        setTrigger("idle");
    }

    bool receivesTaps() const override { return true; }
    /// A tap on the character asks the stage to start.
    void onPointerClick(const PointerEventData& e) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    /// Rest detection.
    void fixedUpdate() override;

private:
    void setTrigger(std::string_view name);
    /// Moves the root to the pelvis, and each bone to where its body lies, leaving the
    /// bodies in place at their rest spots under their bones.
    void settleBonesOnBodies();

    bool isRagdoll = false;
    bool isEnd = false;
    float sleepDetectTime = 0;
    float crntSleepTime = 0;
    float pelvisStillTime = 0;  // seconds the pelvis has stayed under its sleep threshold, unbroken
    Sequence fukidashiSeq;

    struct Place {
        vec3 position{0};
        quat rotation = identityRotation();
    };
    std::vector<Place> bodyRest_;  // each body's local pose under its bone, from the template
};

}  // namespace tumble
