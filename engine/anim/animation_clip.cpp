/*
 * Turns clip settings into an immutable clip and answers timing questions about it. build checks
 * and tidies its own copy of the settings, collecting every problem instead of stopping at the
 * first, and hands out a clip only if it added none. The two time queries then rely on what build
 * enforced: a duration that is never zero and events in time order. Both take unwrapped play time,
 * which keeps growing across loops, and neither changes the clip.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tumble {

namespace {
constexpr float kMinDuration = 0.001f;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

/// Key times must rise strictly and stay inside the clip; reports the first bad key.
template <class Key>
void checkTimes(const std::vector<Key>& keys, float duration, const std::string& where,
                std::vector<std::string>& problems) {
    // The comparisons below are written as negated positives so that a NaN time, for which every
    // comparison is false, is reported too. Checking stops at the first bad key because later ones
    // would be compared with it.
    for (size_t i = 0; i < keys.size(); ++i) {
        const float t = keys[i].time;
        if (!(t >= 0 && t <= duration)) {
            problems.push_back(where + " key " + std::to_string(i) + " at " + std::to_string(t) +
                               " s lies outside [0, " + std::to_string(duration) + "]");
            return;
        }
        if (i > 0 && !(t > keys[i - 1].time)) {
            problems.push_back(where + " key " + std::to_string(i) + " at " + std::to_string(t) +
                               " s does not come after the key before it");
            return;
        }
    }
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::build(ClipSettings s, std::vector<std::string>& problems) {
    // The caller's list may already hold problems from other clips, so success is judged by
    // whether it grew, not by whether it is empty.
    const size_t before = problems.size();
    const std::string clip = "clip '" + s.name + "':";
    if (s.name.empty()) problems.push_back("clip '': a clip needs a name");
    if (!(s.duration >= kMinDuration) || !std::isfinite(s.duration)) {
        problems.push_back(clip + " duration " + std::to_string(s.duration) + " s must be at least 0.001 s");
        s.duration = kMinDuration;  // keeps the key checks below meaningful
    }

    std::set<std::string, std::less<>> bones;
    for (auto& track : s.tracks) {
        const std::string where = clip + " track '" + track.bone + "'";
        if (track.bone.empty()) problems.push_back(clip + " a track has no bone name");
        if (!bones.insert(track.bone).second) problems.push_back(where + " appears twice");
        if (track.rotations.empty() && track.positions.empty()) problems.push_back(where + " has no keys");
        checkTimes(track.rotations, s.duration, where + " rotation", problems);
        checkTimes(track.positions, s.duration, where + " position", problems);
        for (size_t i = 0; i < track.rotations.size(); ++i) {
            quat& q = track.rotations[i].value;
            // A quaternion this short has no usable direction, and normalising it would divide by
            // almost zero.
            if (!finite(q) || glm::length(q) < 1e-6f) {
                problems.push_back(where + " rotation key " + std::to_string(i) + " is not a rotation");
                continue;
            }
            q = glm::normalize(q);
        }
        for (size_t i = 0; i < track.positions.size(); ++i)
            if (!finite(track.positions[i].value))
                problems.push_back(where + " position key " + std::to_string(i) + " is not finite");
    }

    for (auto& e : s.events) {
        if (e.message.empty()) problems.push_back(clip + " an event has no message");
        if (!(e.time >= 0 && e.time <= s.duration))
            problems.push_back(clip + " event '" + e.message + "' at " + std::to_string(e.time) +
                               " s lies outside [0, " + std::to_string(s.duration) + "]");
    }
    // eventsPassed appends in list order, so this order is also the order of firing within a pass.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });

    if (problems.size() != before) return nullptr;
    return std::shared_ptr<const AnimationClip>(new AnimationClip(std::move(s)));
}

// With a duration of 2 s, a play time of 5 gives 1 when looping and 2 when not; a play time of
// exactly 2 gives 0 when looping.
double AnimationClip::clipTime(double playTime) const {
    const double d = s_.duration;
    if (playTime <= 0) return 0;
    if (!s_.loop) return std::min(playTime, d);
    return std::fmod(playTime, d);
}

void AnimationClip::eventsPassed(double from, double to, bool includeFrom, std::vector<const ClipEvent*>& out) const {
    if (s_.events.empty() || to < from) return;
    // Leaving out `from` and including `to` lets consecutive moves share a boundary without firing
    // its event twice.
    auto passed = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    if (!s_.loop) {
        for (auto& e : s_.events)
            if (passed(e.time)) out.push_back(&e);
        return;
    }
    const double d = s_.duration;
    // Only the passes that overlap [from, to] can hold a passed event.
    const double first = std::max(0.0, std::floor(from / d) - 1);
    const double last = std::floor(to / d);
    for (double k = first; k <= last; ++k)
        for (auto& e : s_.events)
            if (passed(k * d + e.time)) out.push_back(&e);
}

}  // namespace tumble
