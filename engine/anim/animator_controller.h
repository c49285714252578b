#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace tumble {

enum class ParameterType {
    Bool,     ///< holds its value until set again
    Trigger,  ///< set by setTrigger, stays set until a transition consumes it
};

/// Written as the `from` of a transition that may leave whatever state is playing.
inline constexpr std::string_view kAnyState = "*";

/// An animator controller as written in code, before AnimatorController::build checks it.
///
/// Transitions are checked once per frame, in the order listed here (any-state and
/// per-state ones mixed as written), against the state playing; the first whose conditions
/// all hold is taken and ends the check for that frame, so at most one transition happens
/// per frame. Taking a transition clears the triggers among its conditions; any other set
/// trigger stays set for the frames after. Two triggers fired in one frame ("happy" then
/// "idle") thus lead, in that frame, to the first listed transition they enable, and in the
/// next frame to the one the other trigger enables from the new state, if any; the order of
/// the setTrigger calls does not matter.
///
/// Every field has a default, so designated initialisers may leave out any of them.
struct AnimatorControllerSettings {
    struct Parameter {
        std::string name{};
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;  ///< a bool's starting value (triggers start clear)
    };
    struct State {
        std::string name{};
        std::string clip{};  ///< name of one of `clips`
        float speed = 1;     ///< play rate, >= 0
    };
    /// Holds when the named bool equals `value`, or, for a trigger, when it is set (a
    /// trigger condition must leave `value` true).
    struct Condition {
        std::string parameter{};
        bool value = true;
    };
    struct Transition {
        std::string from{};  ///< a state's name, or kAnyState
        std::string to{};
        std::vector<Condition> conditions{};
        /// Holds once the state's normalised time (1 = one play of its clip; loops count
        /// on) reaches this. Not allowed from kAnyState. A transition needs conditions, an
        /// exit time or both.
        std::optional<float> exitTime = std::nullopt;
        float fadeSeconds = 0.25f;  ///< cross-fade length; 0 cuts
        /// Whether the transition may restart the state it leads to when that state is
        /// playing. When it may not and its conditions hold there, it is passed over, but
        /// its triggers are still cleared: the request they made is already met, and a
        /// leftover trigger would fire much later.
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters{};
    std::vector<ClipPtr> clips{};
    std::vector<State> states{};
    std::string defaultState{};  ///< where every animator starts
    std::vector<Transition> transitions{};
};

/// A checked, immutable controller shared by every Animator that uses it. States,
/// parameters and bones are addressed by index inside; names are resolved once here.
class AnimatorController {
public:
    /// A bone that the controller's clips animate, and which of its channels they drive.
    struct Bone {
        std::string name;
        bool rotation = false;
        bool position = false;
    };
    struct Parameter {
        std::string name;
        ParameterType type;
        bool defaultValue;
    };
    struct State {
        std::string name;
        ClipPtr clip;
        float speed;
        std::vector<int> trackBones;  ///< bone index of each of the clip's tracks
    };
    struct Condition {
        int parameter;
        bool value;
    };
    struct Transition {
        int from;  ///< state index, or -1 for any state
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float fadeSeconds;
        bool canTransitionToSelf;
    };

    /// The controller, or nullptr when `s` is unusable; every problem is appended to
    /// `problems` as a line naming the state, clip, parameter or transition at fault
    /// (missing or duplicate names, a null clip, a state named kAnyState, a negative speed
    /// or fade, a trigger condition on false, an exit time from any state, a transition
    /// with neither conditions nor exit time, no default state).
    static std::shared_ptr<const AnimatorController> build(const AnimatorControllerSettings& s,
                                                           std::vector<std::string>& problems);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    /// Index by name, or -1.
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

private:
    AnimatorController() = default;

    std::vector<Bone> bones_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, int, std::less<>> stateIndex_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace tumble
