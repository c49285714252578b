#pragma once
#include <functional>

#include "engine/tween/tween.h"

namespace tumble {

class SequenceCore;

/// A handle to a sequence: tweens and callbacks laid out on one timeline and played as a
/// single tween (delay, loops, callbacks, kill and complete as for any tween). Build it in
/// the frame it is created; once it starts it takes no more items. A tween put into it is
/// played by it alone from then on (it must not have started on its own).
///
/// Playback is linear in time. Each tween reads its start value when the playhead first
/// reaches it, so a tween placed after another starts from where that one ended. Each
/// callback fires once per loop, when the playhead crosses or lands on its time (callbacks
/// before tweens placed at the same time). With LoopType::Yoyo the odd loops play the
/// timeline backwards; with Restart each loop starts the timeline afresh.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(Ref<TweenCore> core) : TweenControls(std::move(core)) {}

    /// Places `t` after everything placed so far.
    Sequence& append(const Tween& t);
    /// Places `t` to start together with the last tween appended, joined or inserted.
    Sequence& join(const Tween& t);
    /// Places `t` at `atTime` seconds into the timeline.
    Sequence& insert(float atTime, const Tween& t);
    /// Adds `seconds` of nothing at the end.
    Sequence& appendInterval(float seconds);
    /// Moves everything placed so far `seconds` later.
    Sequence& prependInterval(float seconds);
    /// A callback at the current end of the timeline.
    Sequence& appendCallback(std::function<void()> fn);
    /// A callback at `atTime` seconds (stretching the timeline if it ends earlier).
    Sequence& insertCallback(float atTime, std::function<void()> fn);

    /// Seconds of one loop; 0 once the sequence has ended.
    float duration() const;

    operator Tween() const { return Tween(core_); }

private:
    SequenceCore* editable() const;
    /// The tween behind `t`, or nullptr when its handle is already inactive.
    static TweenCore* placeable(const Tween& t);
};

}  // namespace tumble
