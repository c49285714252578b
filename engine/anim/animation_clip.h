#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/keyframes.h"

namespace tumble {

/// Keyframes for one bone of a clip. The bone is named as its GameObject is ("pelvis",
/// "upperArm.L"); either list may be empty, not both.
struct BoneTrackSettings {
    std::string bone{};
    std::vector<RotationKey> rotations{};  ///< local rotation over time
    std::vector<PositionKey> positions{};  ///< local position over time (the pelvis height of a stand-up)
};

/// A named message sent to the animated object (World::sendMessage) when the play head
/// passes `time` seconds into the clip.
struct ClipEvent {
    float time = 0;
    std::string message{};
};

/// A clip as written in code, before AnimationClip::build checks it. Every field has a
/// default, so designated initialisers may leave out any of them.
struct ClipSettings {
    std::string name{};
    float duration = 1;  ///< seconds, >= 0.001
    bool loop = false;   ///< a looping clip starts over at `duration`; a one-shot one holds its end
    std::vector<BoneTrackSettings> tracks{};
    std::vector<ClipEvent> events{};
};

/// An immutable, checked clip, shared by every controller and animator that plays it.
class AnimationClip {
public:
    /// The clip, or nullptr when `s` is unusable; every problem found is appended to
    /// `problems` as a line naming the clip and the bad field. Rules: a non-empty name, a
    /// finite duration of at least 1 ms, tracks for distinct named bones with at least one
    /// key, keys in strictly increasing time within [0, duration], non-zero rotations (they
    /// are normalised), finite positions, events with a message at a time within
    /// [0, duration]. Events are kept in time order (ties in the order given).
    static std::shared_ptr<const AnimationClip> build(ClipSettings s, std::vector<std::string>& problems);

    const std::string& name() const { return s_.name; }
    float duration() const { return s_.duration; }
    bool loops() const { return s_.loop; }
    const std::vector<BoneTrackSettings>& tracks() const { return s_.tracks; }
    const std::vector<ClipEvent>& events() const { return s_.events; }

    /// Where a play head that has run `playTime` seconds (loops included) stands in the
    /// clip: wrapped into [0, duration) for a looping clip, held at `duration` for a one-shot.
    double clipTime(double playTime) const;

    /// Appends, in the order they are passed, the events a play head passes moving from
    /// `from` to `to` seconds of play time (from <= to): those whose time, on any loop pass
    /// of a looping clip, lies in (from, to]; with `includeFrom`, also those exactly at
    /// `from` (a state just entered at 0 fires its events at 0). Consecutive moves therefore
    /// fire each event once per pass, across loop wraps too.
    void eventsPassed(double from, double to, bool includeFrom, std::vector<const ClipEvent*>& out) const;

private:
    explicit AnimationClip(ClipSettings s) : s_(std::move(s)) {}
    ClipSettings s_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace tumble
