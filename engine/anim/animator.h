#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/anim/rig_binding.h"
#include "engine/core/component.h"

namespace tumble {

/// When an Animator evaluates.
enum class AnimatorUpdate {
    Frame,      ///< in lateUpdate, by the frame's scaled time (the default)
    FixedStep,  ///< in fixedUpdate, by the fixed step: for rigs whose bones carry kinematic
                ///< bodies, so that physics sees the same motion, and a body let go of the
                ///< animation keeps the same velocity, at any frame rate
};

/// Plays an AnimatorController on the rig under its object: bones are the descendants
/// (or the object itself) named as the controller's clip tracks name them, found on the
/// first evaluation (or by rebind) — so bones added after the animator are still found.
///
/// Each frame, in lateUpdate, with the frame's scaled deltaTime, the animator:
///   1. advances the playing state by deltaTime * its speed (and a fading-out state too);
///      a state entered since the last evaluation (the default state, play()) stays at its
///      start for this frame, as does one entered by a transition in step 2;
///   2. checks the transitions once (see AnimatorControllerSettings) and takes at most one;
///   3. writes the pose — the playing state's clip, cross-faded from the outgoing pose
///      while a fade runs — to the bones' local rotations (and local positions, for bones
///      a clip moves); a bone the playing clip does not animate gets its rest pose;
///   4. sends the clip events passed in step 1 and, after a transition, those at 0 of the
///      state entered (World::sendMessage to this object), in order.
/// lateUpdate because parameters may be set anywhere earlier in the frame (updates,
/// coroutines, tweens, taps) and take effect in that same frame, and because the pose is
/// then the last word on the bones before rendering. On the fixed-step clock
/// (setUpdate(AnimatorUpdate::FixedStep)) the same evaluation runs in every fixed step
/// instead, by the fixed step, before physics, after a first evaluation with no time when
/// the animator starts; parameters set during a frame then take effect at the next step,
/// and a frame with no step shows the last step's pose.
///
/// A cross-fade blends the outgoing pose into the incoming one linearly over its length:
/// weight = seconds since the transition / fade length, per bone slerped. The outgoing
/// state keeps playing during the fade but sends no events. A transition taken during a
/// fade freezes the blended pose of that moment and fades out of it, so nothing pops.
///
/// Disabled (Component::setEnabled(false)) or inactive, it writes nothing and its time
/// stands still, so ragdoll physics may own the bones; on re-enabling it resumes the
/// current state where it stood, fading in from the bones' pose over resumeFade() seconds
/// (0 by default: it snaps back).
///
/// Names of parameters and states that the controller lacks are logged as an error once
/// per name per animator, naming the object, and otherwise ignored.
class Animator : public Component {
public:
    /// `controller` must not be null (a refused controller is nullptr: check build's result).
    explicit Animator(AnimatorControllerPtr controller);

    const AnimatorControllerPtr& controller() const { return controller_; }

    // Parameters
    void setBool(std::string_view name, bool value);
    /// The bool's value; false for an unknown name.
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition consumes it (or resetTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Whether the trigger is set and not yet consumed; false for an unknown name.
    bool isTriggerSet(std::string_view name) const;

    // Playback
    /// Name of the state playing (the incoming one during a cross-fade).
    std::string_view currentStateName() const;
    /// Play time of the current state in plays of its clip: 0 at entry, 1 after one play
    /// (at speed 1, its clip's duration); it keeps counting past 1 on loops and after a
    /// one-shot clip has ended.
    float normalisedTime() const;
    /// Whether a cross-fade is running.
    bool isInTransition() const { return fade_.active; }
    /// Jumps to the named state at its start, without a fade, dropping any fade running;
    /// the next evaluation writes its pose at time 0 and fires its events at 0. Pending
    /// triggers stay set. Returns false (and logs once) for an unknown state.
    bool play(std::string_view state);

    /// Length of the fade from the bones' pose back into the animation on re-enabling.
    float resumeFade() const { return resumeFade_; }
    void setResumeFade(float seconds) { resumeFade_ = seconds > 0 ? seconds : 0; }

    AnimatorUpdate updateMode() const { return update_; }
    void setUpdate(AnimatorUpdate update) { update_ = update; }

    /// Finds the bones again under the object and takes their current local values as the
    /// rest pose. Bones not found are logged as errors.
    void rebind();

protected:
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    struct Playhead {
        int state = -1;
        double time = 0;  // seconds played, loops included
    };
    struct Fade {
        bool active = false;
        bool frozen = false;  // fading from frozen_, not from a playing state
        Playhead from;
        double elapsed = 0;
        double duration = 0;
    };

    int parameterOf(std::string_view name, ParameterType type, const char* use) const;
    void logOnce(std::string_view key, const std::string& line) const;
    void evaluate(float dt);
    bool takeTransition();
    void enter(int state, float fadeSeconds);
    void sample(const Playhead& p, Pose& out) const;
    void computePose(Pose& out);

    AnimatorControllerPtr controller_;
    RigBinding rig_;
    std::vector<std::uint8_t> bools_;
    std::vector<std::uint8_t> triggers_;
    Playhead current_;
    Fade fade_;
    bool enteredFresh_ = true;  // entered since the last evaluation: show time 0, fire events at 0
    bool evaluated_ = false;
    float resumeFade_ = 0;
    AnimatorUpdate update_ = AnimatorUpdate::Frame;
    Pose frozen_, from_, to_, out_;
    std::vector<const ClipEvent*> events_;
    mutable std::set<std::string, std::less<>> logged_;  // names already reported
};

}  // namespace tumble
