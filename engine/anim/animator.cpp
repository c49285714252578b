/*
 * Plays a controller's states on a bone rig. Each evaluate() advances the play head and any
 * running fade, takes at most one transition, computes and applies the pose, and sends the clip
 * events last. It runs from fixedUpdate() or lateUpdate() depending on update_. Parameter setters
 * only store values, which the next evaluate() reads through takeTransition(). Both transitions
 * and play() change state through enter(), which also decides what the fade starts from.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

namespace {
const char* typeName(ParameterType t) { return t == ParameterType::Bool ? "a bool" : "a trigger"; }
}  // namespace

Animator::Animator(AnimatorControllerPtr controller) : controller_(std::move(controller)) {
    assert(controller_ && "Animator needs a controller: AnimatorController::build returned nullptr, read its problems");
    if (!controller_) return;  // logged on the first evaluation; every call below is then a no-op
    // bools_ and triggers_ both get an entry for every parameter, whatever its type, so an index
    // from findParameter() fits either one. A trigger's slot in bools_ is just false.
    for (auto& p : controller_->parameters()) bools_.push_back(p.type == ParameterType::Bool && p.defaultValue);
    triggers_.assign(bools_.size(), 0);
    current_.state = controller_->defaultState();
}

// ---- parameters ------------------------------------------------------------------------

void Animator::logOnce(std::string_view key, const std::string& line) const {
    // The key decides what counts as a repeat. Parameter messages share one key per name, so an
    // unknown or mistyped parameter is logged once, whichever call used it first.
    if (!logged_.emplace(key).second) return;
    world().log().error("Animator on '" + gameObject().path() + "': " + line);
}

int Animator::parameterOf(std::string_view name, ParameterType type, const char* use) const {
    if (!controller_) return -1;
    const int p = controller_->findParameter(name);
    if (p < 0) {
        logOnce("parameter " + std::string(name),
                std::string(use) + " of unknown parameter '" + std::string(name) + "' ignored");
        return -1;
    }
    const ParameterType actual = controller_->parameters()[static_cast<size_t>(p)].type;
    if (actual != type) {
        logOnce("parameter " + std::string(name), std::string(use) + " of parameter '" + std::string(name) +
                                                      "' ignored: it is " + typeName(actual) + ", not " +
                                                      typeName(type));
        return -1;
    }
    return p;
}

void Animator::setBool(std::string_view name, bool value) {
    const int p = parameterOf(name, ParameterType::Bool, "setBool");
    if (p >= 0) bools_[static_cast<size_t>(p)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int p = parameterOf(name, ParameterType::Bool, "getBool");
    return p >= 0 && bools_[static_cast<size_t>(p)];
}

void Animator::setTrigger(std::string_view name) {
    const int p = parameterOf(name, ParameterType::Trigger, "setTrigger");
    if (p >= 0) triggers_[static_cast<size_t>(p)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    const int p = parameterOf(name, ParameterType::Trigger, "resetTrigger");
    if (p >= 0) triggers_[static_cast<size_t>(p)] = 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const int p = parameterOf(name, ParameterType::Trigger, "isTriggerSet");
    return p >= 0 && triggers_[static_cast<size_t>(p)];
}

// ---- playback --------------------------------------------------------------------------

std::string_view Animator::currentStateName() const {
    if (!controller_ || current_.state < 0) return {};
    return controller_->states()[static_cast<size_t>(current_.state)].name;
}

float Animator::normalisedTime() const {
    if (!controller_ || current_.state < 0) return 0;
    const auto& st = controller_->states()[static_cast<size_t>(current_.state)];
    // Counts loops and is not wrapped: 2.5 s into a 1 s looping clip gives 2.5. An exit time of
    // 0.9 therefore holds from the first pass onwards, not only near the end of each pass.
    return static_cast<float>(current_.time / st.clip->duration());
}

bool Animator::play(std::string_view state) {
    if (!controller_) return false;
    const int s = controller_->findState(state);
    if (s < 0) {
        logOnce("state " + std::string(state), "play of unknown state '" + std::string(state) + "' ignored");
        return false;
    }
    // A cut without a fade. It restarts the state even if it is already playing, and the pose
    // changes at the next evaluate().
    enter(s, 0);
    return true;
}

void Animator::rebind() {
    if (!controller_) return;
    for (auto& name : rig_.bind(gameObject(), *controller_))
        world().log().error("Animator on '" + gameObject().path() + "': no bone named '" + name +
                            "' under it; its tracks are ignored");
}

// evaluated_ keeps the very first enable from fading, as no pose has been applied by then. Later
// enables fade from the captured bones over resumeFade_ seconds.
void Animator::onEnable() {
    // Coming back from ragdoll: start from wherever physics left the bones.
    if (!evaluated_ || resumeFade_ <= 0 || !rig_.bound()) return;
    rig_.capture(frozen_);
    fade_ = Fade{true, true, {}, 0, resumeFade_};
}

void Animator::start() {
    // Posed from the first frame on, even when that frame runs no fixed step.
    if (update_ == AnimatorUpdate::FixedStep) evaluate(0);
}

void Animator::fixedUpdate() {
    if (update_ == AnimatorUpdate::FixedStep) evaluate(world().time().fixedDeltaTime());
}

void Animator::lateUpdate() {
    if (update_ == AnimatorUpdate::Frame) evaluate(world().time().deltaTime());
}

void Animator::evaluate(float dt) {
    if (!controller_) {
        logOnce("controller", "no controller; nothing is animated");
        return;
    }
    if (!rig_.bound()) rebind();
    const auto& states = controller_->states();
    events_.clear();

    const auto& playing = states[static_cast<size_t>(current_.state)];
    if (enteredFresh_) {
        // Entered since the last evaluation (the default state, play()): it shows its start now.
        playing.clip->eventsPassed(0, 0, true, events_);
        enteredFresh_ = false;
    } else {
        // The old time is kept because events are searched between it and the new time; the step
        // is scaled by the state's speed.
        const double before = current_.time;
        current_.time += static_cast<double>(dt) * playing.speed;
        playing.clip->eventsPassed(before, current_.time, false, events_);
    }

    // The state being left keeps moving during its fade but adds no events; only current_ does. A
    // finished fade is dropped before transitions are tried, so a new one then starts from a
    // moving state and not from a frozen blend.
    if (fade_.active) {
        fade_.elapsed += dt;
        if (!fade_.frozen)
            fade_.from.time += static_cast<double>(dt) * states[static_cast<size_t>(fade_.from.state)].speed;
        if (fade_.elapsed >= fade_.duration) fade_.active = false;
    }

    // Events the old state passed in this step are already in the list and still go out, ahead of
    // the new state's events at 0.
    if (takeTransition() && enteredFresh_) {
        // The new state starts at 0 this frame: its events at 0 belong to this frame.
        states[static_cast<size_t>(current_.state)].clip->eventsPassed(0, 0, true, events_);
        enteredFresh_ = false;
    }

    computePose(out_);
    rig_.apply(out_, *controller_);
    evaluated_ = true;

    // Last, so that a receiver that sets parameters or plays a state meets a finished frame.
    GameObject& obj = gameObject();
    for (const ClipEvent* e : events_) world().sendMessage(obj, e->message);
}

bool Animator::takeTransition() {
    const float normalised = normalisedTime();
    // List order is priority: the first transition that holds wins. A negative `from` matches any
    // state, and one without conditions needs only its exit time, if it has one.
    for (auto& t : controller_->transitions()) {
        if (t.from >= 0 && t.from != current_.state) continue;
        if (t.exitTime && normalised < *t.exitTime) continue;
        bool holds = true;
        for (auto& c : t.conditions) {
            const size_t p = static_cast<size_t>(c.parameter);
            const bool isTrigger = controller_->parameters()[p].type == ParameterType::Trigger;
            if (isTrigger ? !triggers_[p] : bools_[p] != static_cast<std::uint8_t>(c.value)) {
                holds = false;
                break;
            }
        }
        if (!holds) continue;
        // Triggers are used up by the transition they satisfy, while bools keep their value. This
        // happens before the self check below, so a skipped self transition uses them up too.
        for (auto& c : t.conditions)
            if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
                triggers_[static_cast<size_t>(c.parameter)] = 0;
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        enter(t.to, t.fadeSeconds);
        return true;
    }
    return false;
}

void Animator::enter(int state, float fadeSeconds) {
    if (fadeSeconds > 0 && rig_.bound()) {
        // The pose must be computed before current_ is replaced below. A 0.2 s fade interrupted at
        // 0.05 s freezes a blend with weight 0.25. If that fade was already frozen, frozen_ is
        // both input and output, so blendPoses has to accept that.
        if (fade_.active) {
            // Interrupted fade: keep the blend of this moment as the pose to leave.
            computePose(frozen_);
            fade_.frozen = true;
        } else {
            fade_.frozen = false;
            // Without a fade in progress, the old play head is copied so that the state can keep
            // moving while it fades out.
            fade_.from = current_;
        }
        fade_.active = true;
        fade_.elapsed = 0;
        fade_.duration = fadeSeconds;
    } else {
        fade_.active = false;
    }
    current_ = Playhead{state, 0};
    enteredFresh_ = true;
}

void Animator::sample(const Playhead& p, Pose& out) const {
    const auto& st = controller_->states()[static_cast<size_t>(p.state)];
    // Starting from the rest pose keeps bones without a track, or with only one kind of key, at
    // rest for whatever is not animated.
    out = rig_.restPose();
    const double t = st.clip->clipTime(p.time);
    const auto& tracks = st.clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < st.trackBones.size(); ++i) {
        const size_t bone = static_cast<size_t>(st.trackBones[i]);
        // Skips tracks without a usable bone; a negative index becomes a huge size_t and fails
        // this test as well.
        if (bone >= out.size()) continue;
        if (!tracks[i].rotations.empty()) out.rotations[bone] = sampleRotation(tracks[i].rotations, t);
        if (!tracks[i].positions.empty()) out.positions[bone] = samplePosition(tracks[i].positions, t);
    }
}

void Animator::computePose(Pose& out) {
    if (!fade_.active) {
        sample(current_, out);
        return;
    }
    sample(current_, to_);
    // A transition taken in this evaluation has elapsed 0, so weight 0 still shows the old pose;
    // the new state begins to show at the next step. The division is safe from zero because
    // enter() and onEnable() start fades only with a positive duration.
    const float weight = static_cast<float>(std::clamp(fade_.elapsed / fade_.duration, 0.0, 1.0));
    if (fade_.frozen) {
        blendPoses(frozen_, to_, weight, out);
        return;
    }
    sample(fade_.from, from_);
    blendPoses(from_, to_, weight, out);
}

}  // namespace tumble
