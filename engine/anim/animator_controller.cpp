/*
 * Compiles a controller description that refers to things by name into one that refers to them by
 * index. build works in dependency order: parameters and clips first, then states, which need
 * clips and produce the shared bone list, then transitions, which need states and parameters.
 * Problems are gathered along the way so one call can report many, and any problem means that no
 * controller is returned. The resulting indices let an animator run without looking up names each
 * frame.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>

namespace tumble {

namespace {
std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string describe(const AnimatorControllerSettings::Transition& t) {
    return "transition " + quoted(t.from) + " -> " + quoted(t.to);
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::build(const AnimatorControllerSettings& s,
                                                                    std::vector<std::string>& problems) {
    // The list may arrive with entries from earlier builds, so only growth beyond this count makes
    // the build fail.
    const size_t before = problems.size();
    auto report = [&](std::string line) { problems.push_back("animator controller: " + std::move(line)); };
    std::shared_ptr<AnimatorController> c(new AnimatorController());

    for (auto& p : s.parameters) {
        if (p.name.empty()) {
            report("a parameter has no name");
            continue;
        }
        // The index is taken before the push below, so it is the slot the parameter is about to
        // fill. A duplicate fails to insert and leaves the first declaration in place.
        if (!c->parameterIndex_.emplace(p.name, static_cast<int>(c->parameters_.size())).second) {
            report("parameter " + quoted(p.name) + " is declared twice");
            continue;
        }
        // A default value counts only for a bool; a trigger is stored with false whatever the
        // settings say.
        c->parameters_.push_back({p.name, p.type, p.type == ParameterType::Bool && p.defaultValue});
    }

    std::map<std::string, ClipPtr, std::less<>> clips;
    for (auto& clip : s.clips) {
        if (!clip) {
            // AnimationClip::build returns null for a refused clip, which is one way such an entry
            // gets here.
            report("the clip list holds a null clip");
            continue;
        }
        if (!clips.emplace(clip->name(), clip).second) report("two clips are named " + quoted(clip->name()));
    }

    std::map<std::string, int, std::less<>> boneIndex;
    for (auto& st : s.states) {
        const std::string where = "state " + quoted(st.name);
        // The any-state name is reserved because transitions use it as their source to mean every
        // state.
        if (st.name.empty() || st.name == kAnyState) {
            report("a state may not be named " + quoted(st.name));
            continue;
        }
        if (c->stateIndex_.count(st.name)) {
            report(where + " is declared twice");
            continue;
        }
        auto clip = clips.find(st.clip);
        if (clip == clips.end()) {
            report(where + " plays clip " + quoted(st.clip) + ", which is not in the clip list");
            continue;
        }
        // Unlike the checks above, this one does not skip the state. It is still registered, so
        // transitions that name it do not add misleading reports of an unknown state.
        if (!(st.speed >= 0) || !std::isfinite(st.speed))
            report(where + " speed " + std::to_string(st.speed) + " must be a finite value >= 0");

        State state{st.name, clip->second, st.speed, {}};
        for (auto& track : state.clip->tracks()) {
            // Bones are numbered once across all states, in order of first appearance. If one
            // state moves pelvis and head and the next moves head and arm, the list is pelvis,
            // head, arm and the second state's trackBones are 1 and 2.
            auto [it, added] = boneIndex.emplace(track.bone, static_cast<int>(c->bones_.size()));
            if (added) c->bones_.push_back({track.bone, false, false});
            Bone& bone = c->bones_[static_cast<size_t>(it->second)];
            // The flags accumulate over all states, so they tell whether any clip rotates or moves
            // the bone.
            bone.rotation = bone.rotation || !track.rotations.empty();
            bone.position = bone.position || !track.positions.empty();
            state.trackBones.push_back(it->second);
        }
        c->stateIndex_.emplace(st.name, static_cast<int>(c->states_.size()));
        c->states_.push_back(std::move(state));
    }

    if (s.states.empty()) report("there are no states");
    // Possible only now that all states are registered. With no states at all, the missing default
    // is not reported on top of that.
    c->defaultState_ = c->findState(s.defaultState);
    if (c->defaultState_ < 0 && !s.states.empty())
        report("default state " + quoted(s.defaultState) + " is not one of the states");

    for (auto& t : s.transitions) {
        const std::string where = describe(t);
        const size_t problemsBefore = problems.size();
        // Both indices start at -1. For `from` this value is kept to mean any state, while for
        // `to` it always ends in a report.
        Transition out{-1, -1, {}, t.exitTime, t.fadeSeconds, t.canTransitionToSelf};
        if (t.from != kAnyState) {
            out.from = c->findState(t.from);
            if (out.from < 0) report(where + ": no state is named " + quoted(t.from));
        }
        out.to = c->findState(t.to);
        if (out.to < 0) report(where + ": no state is named " + quoted(t.to));
        // With neither, the transition would hold on every check and leave its source state at
        // once.
        if (t.conditions.empty() && !t.exitTime) report(where + " needs a condition or an exit time");
        if (t.exitTime && t.from == kAnyState) report(where + ": an exit time cannot apply to any state");
        if (t.exitTime && (!(*t.exitTime >= 0) || !std::isfinite(*t.exitTime)))
            report(where + " exit time " + std::to_string(*t.exitTime) + " must be a finite value >= 0");
        if (!(t.fadeSeconds >= 0) || !std::isfinite(t.fadeSeconds))
            report(where + " fade " + std::to_string(t.fadeSeconds) + " s must be a finite value >= 0");
        for (auto& cond : t.conditions) {
            const int p = c->findParameter(cond.parameter);
            if (p < 0) {
                report(where + " tests parameter " + quoted(cond.parameter) + ", which is not declared");
                continue;
            }
            if (c->parameters_[static_cast<size_t>(p)].type == ParameterType::Trigger && !cond.value)
                report(where + " tests trigger " + quoted(cond.parameter) + " for false; a trigger is only tested set");
            out.conditions.push_back({p, cond.value});
        }
        // Comparing counts keeps a transition with a bad index or value out of the list, while the
        // loop goes on to examine the rest.
        if (problems.size() == problemsBefore) c->transitions_.push_back(std::move(out));
    }

    if (problems.size() != before) return nullptr;
    return c;
}

// Returns -1 for an unknown name, which build turns into a report and Animator::play into a logged
// refusal.
int AnimatorController::findState(std::string_view name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::findParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

}  // namespace tumble
