/*
 * Runs the clock and the life of a single tween. advance() adds up time, waits out the delay,
 * calls begin() once and then plays to the new time, or goes through finish() when the last loop
 * is over. The state leaves Alive once and does not return. User callbacks run inside play() and
 * may end the tween, so the state is checked again after each call that can reach them.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace tumble {

// Remembered apart from the reference, which reads null both for a tween without a target and for
// one whose target is gone.
TweenCore::TweenCore(GameObject* target) : hasTarget_(target != nullptr) {
    if (target) target_ = target->ref();
}

TweenCore::~TweenCore() = default;

bool TweenCore::isActive() const {
    // Ending or pausing a sequence does not touch its items' own states, so the answer comes from
    // the whole chain of parents.
    for (const TweenCore* c = this; c; c = c->parent_)
        if (c->state_ != State::Alive) return false;
    return true;
}

bool TweenCore::isPlaying() const {
    for (const TweenCore* c = this; c; c = c->parent_)
        if (c->state_ != State::Alive || c->paused_) return false;
    return true;
}

bool TweenCore::targetLost() const {
    if (!hasTarget_) return false;
    GameObject* t = target_.get();
    return !t || t->isDestroyed();
}

void TweenCore::setDelay(float seconds) {
    assert(!parent_ && "setDelay: set the delay before putting the tween into a sequence");
    assert(!begun_ && "setDelay: set the delay before the tween starts");
    if (parent_ || begun_) return;
    delay_ = std::max(0.0f, seconds);
}

void TweenCore::setLoops(int count, LoopType type) {
    assert(!parent_ && "setLoops: set the loops before putting the tween into a sequence");
    assert(!begun_ && "setLoops: set the loops before the tween starts");
    assert(count != 0 && count >= -1 && "setLoops: give a count of 1 or more, or -1 for endless");
    if (parent_ || begun_) return;
    // With asserts compiled out, a count of 0 plays once and a count below -1 is endless.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

void TweenCore::setPaused(bool paused) {
    assert(!parent_ && "pause/play: this tween belongs to a sequence; pause the sequence instead");
    if (!parent_) paused_ = paused;
}

void TweenCore::setUpdate(TweenUpdate update) {
    assert(!parent_ && "setUpdate: set the clock before putting the tween into a sequence");
    assert(!begun_ && "setUpdate: set the clock before the tween starts");
    if (parent_ || begun_) return;
    update_ = update;
}

double TweenCore::totalDuration() const {
    const double d = loopDuration();
    // Tested before the loop count, so an endless tween with loops of no length totals 0 and
    // finishes instead of running forever.
    if (d <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return d * loops_;
}

bool TweenCore::endless() const { return loops_ < 0 && loopDuration() > 0; }

// With loops of 0.5 s, a time of 1.2 gives pass 2 at 0.2, while 1.0 lies on a boundary and gives
// pass 1 at 0.5. Without that rule the end of a loop would read as the start of the next and its
// end value would be skipped.
TweenCore::LoopPoint TweenCore::locate(double t) const {
    const double d = loopDuration();
    if (d <= 0 || t <= kSlack) return {0, 0};
    const double n = t / d;
    const double k = std::round(n);
    if (k >= 1 && std::abs(t - k * d) <= kSlack) return {static_cast<std::int64_t>(k) - 1, d};
    const double whole = std::floor(n);
    return {static_cast<std::int64_t>(whole), std::clamp(t - whole * d, 0.0, d)};
}

double TweenCore::progressAt(double t) const {
    const double d = loopDuration();
    // A yoyo with an even count ends where it began, even when its loops take no time.
    if (d <= 0) return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0 : 1.0;
    LoopPoint p = locate(t);
    double x = p.pos / d;
    // For a yoyo with 1 s loops, time 1.25 is 0.25 into pass 1, which runs backwards, so the
    // progress is 0.75.
    return backwardPass(p.pass) ? 1 - x : x;
}

void TweenCore::play(double t, bool silent) {
    const bool outer = moving_;
    moving_ = true;
    moveTo(t, silent);
    moving_ = outer;
}

void TweenCore::fireUpdate(bool silent) {
    if (silent || !onUpdate_ || state_ != State::Alive) return;
    auto fn = onUpdate_;  // the callback may replace its own tween's callbacks
    fn();
}

void TweenCore::fireComplete() {
    if (!onComplete_) return;
    auto fn = onComplete_;
    fn();
}

void TweenCore::advance(double dt) {
    if (state_ != State::Alive || paused_) return;
    if (targetLost()) {
        state_ = State::Killed;  // setters usually hold raw pointers into the target
        return;
    }
    elapsed_ += dt;
    // The slack absorbs rounding: ten additions of 0.1 come to just under 1, which would otherwise
    // cost a 1 s delay one more update.
    if (elapsed_ + kSlack < delay_) return;
    if (!begun_) {
        begun_ = true;
        begin();
        if (state_ != State::Alive) return;
    }
    // Time beyond the delay is kept: at 0.25 s with a delay of 0.2 s, play starts at about 0.05.
    // The clamp covers a delay accepted slightly early by the slack.
    const double t = std::max(0.0, elapsed_ - delay_);
    if (!endless() && t + kSlack >= totalDuration()) {
        finish(true);
        return;
    }
    play(t, false);
    // Carries out a complete() that a callback asked for during play().
    if (state_ == State::Alive && finishRequest_) finish(finishRequest_ == 2);
}

void TweenCore::finish(bool withCallbacks) {
    finishRequest_ = 0;
    if (targetLost()) {
        state_ = State::Killed;
        return;
    }
    // complete() can arrive before the delay has passed, and the start still has to be captured
    // before playing to the end.
    if (!begun_) {
        begun_ = true;
        begin();
        if (state_ != State::Alive) return;
    }
    // A callback on the way may ask to complete again, which stops a sequence's sweep
    // short of the end; carry on from where it stopped.
    const double end = totalDuration();
    do {
        finishRequest_ = 0;
        play(end, !withCallbacks);
    } while (state_ == State::Alive && finishRequest_ && playTime_ < end);
    finishRequest_ = 0;
    if (state_ != State::Alive) return;
    // Set before the callback, so inside onComplete the handle already reads inactive and a
    // further kill or complete does nothing.
    state_ = State::Completed;
    if (withCallbacks) fireComplete();
}

void TweenCore::complete(bool withCallbacks) {
    if (!isActive()) return;
    assert(!parent_ && "complete: this tween belongs to a sequence; complete the sequence instead");
    if (parent_) return;
    if (endless()) {
        state_ = State::Completed;  // no end to jump to: stop where it stands
        if (withCallbacks) fireComplete();
        return;
    }
    // Requests are ranked, 1 silent and 2 with callbacks, and the higher one is kept: a later
    // complete(false) does not cancel the callbacks of an earlier complete(true).
    if (moving_) {
        // Called from one of its own callbacks: finish once the current update unwinds.
        finishRequest_ = std::max<std::uint8_t>(finishRequest_, withCallbacks ? 2 : 1);
        return;
    }
    finish(withCallbacks);
}

// A plain kill only marks the state. The object stays in place until its owner drops it, so a
// tween may kill itself from its own callback.
void TweenCore::kill(bool complete) {
    if (!isActive()) return;
    assert(!parent_ && "kill: this tween belongs to a sequence; kill the sequence instead");
    if (parent_) return;
    if (complete)
        this->complete(true);
    else
        state_ = State::Killed;
}

}  // namespace tumble
