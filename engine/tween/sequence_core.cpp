/*
 * Lays tweens and callbacks on a timeline, then plays it by sweeping a playhead across it.
 * Building stays open until lock() freezes the timeline and sorts it; the sweeps rely on those
 * orders, so begin() locks before the first moveTo(). moveTo() splits a step in time into one
 * sweep per loop, and sweepTo() turns play positions into timeline positions and picks the
 * direction. Callbacks can stop the sequence midway, so halted() is tested along the way and pos_
 * keeps the place to resume from.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace tumble {

SequenceCore::SequenceCore(TweenManager& manager, GameObject* target) : TweenCore(target), manager_(manager) {}

SequenceCore::~SequenceCore() = default;

// ---- building --------------------------------------------------------------------------

bool SequenceCore::editable() const {
    assert(!locked_ && "Sequence: add every item before the sequence starts or goes into another sequence");
    return !locked_;
}

void SequenceCore::place(double at, TweenCore& t) {
    if (!editable()) return;
    assert(&t != this && "Sequence: a sequence cannot contain itself");
    assert(!t.inSequence() && "Sequence: this tween is in a sequence already");
    assert(!t.hasStarted() &&
           "Sequence: this tween already started on its own; put it into the sequence in the frame it is "
           "created, before tweens advance");
    assert(!t.endless() && "Sequence: a tween inside a sequence needs a finite loop count");
    // Repeats the asserts so that builds without them refuse a bad item too. It comes before
    // adopt(), which hands over ownership, so a tween refused here is left as it was.
    if (&t == this || t.inSequence() || t.hasStarted() || t.endless()) return;
    std::unique_ptr<TweenCore> owned = manager_.adopt(t);
    assert(owned && "Sequence: this tween belongs to another world's tween manager");
    if (!owned) return;
    if (auto* s = dynamic_cast<SequenceCore*>(owned.get())) s->lock();  // its timeline is final now
    owned->parent_ = this;
    Item item;
    // The delay is folded into the start because items are moved by play(), which does not wait
    // for it. Placed at 1 with a delay of 0.5 and two loops of 1 s, an item starts at 1.5, has
    // length 2 and pushes the end to 3.5.
    item.start = at + owned->delay();
    item.length = owned->totalDuration();
    item.core = std::move(owned);
    duration_ = std::max(duration_, item.start + item.length);
    // Kept without the delay, so join() lines up with the placement time, 1 in that example, not
    // 1.5.
    lastStart_ = at;
    items_.push_back(std::move(item));
}

void SequenceCore::append(TweenCore& t) { place(duration_, t); }

void SequenceCore::join(TweenCore& t) { place(lastStart_, t); }

void SequenceCore::insert(double at, TweenCore& t) { place(std::max(0.0, at), t); }

void SequenceCore::appendInterval(double seconds) {
    if (editable()) duration_ += std::max(0.0, seconds);
}

void SequenceCore::prependInterval(double seconds) {
    if (!editable()) return;
    seconds = std::max(0.0, seconds);
    for (Item& it : items_) it.start += seconds;
    for (Cue& c : cues_) c.time += seconds;
    duration_ += seconds;
    lastStart_ += seconds;
}

void SequenceCore::appendCallback(std::function<void()> fn) {
    if (editable()) cues_.push_back({duration_, std::move(fn)});
}

void SequenceCore::insertCallback(double at, std::function<void()> fn) {
    if (!editable()) return;
    at = std::max(0.0, at);
    cues_.push_back({at, std::move(fn)});
    duration_ = std::max(duration_, at);
}

void SequenceCore::lock() {
    if (locked_) return;
    locked_ = true;
    // Stable sorting keeps callbacks with equal times in the order they were added; a backward
    // sweep walks the list from its end and so meets them in reverse.
    std::stable_sort(cues_.begin(), cues_.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
    byStart_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) byStart_[i] = i;
    byEnd_ = byStart_;
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](size_t a, size_t b) { return items_[a].start < items_[b].start; });
    std::stable_sort(byEnd_.begin(), byEnd_.end(), [&](size_t a, size_t b) {
        return items_[a].start + items_[a].length > items_[b].start + items_[b].length;
    });
}

// ---- playing ---------------------------------------------------------------------------

void SequenceCore::moveTo(double t, bool silent) {
    if (pass_ < 0) {
        pass_ = 0;
        pos_ = 0;
        entering_ = true;
    }
    if (duration_ > 0) {
        const LoopPoint target = locate(t);
        const bool forward = t >= playTime_;
        // Each loop is played to its edge before the next is entered, so a long step does not jump
        // over callbacks. With a duration of 2, going from 1.5 to 4.5 finishes loop 0, sweeps loop
        // 1 in full and stops at 0.5 in loop 2.
        while (forward ? pass_ < target.pass : pass_ > target.pass) {
            sweepTo(forward ? duration_ : 0, silent);
            if (halted()) return;
            pass_ += forward ? 1 : -1;
            enterPass(forward);
        }
        sweepTo(target.pos, silent);
    } else {
        sweepTo(0, silent);  // a timeline of one instant plays once
    }
    // playTime_ keeps its old value after a halt, which is how finish() can tell that the end was
    // not reached.
    if (halted()) return;
    playTime_ = t;
    fireUpdate(silent);
}

void SequenceCore::enterPass(bool forwardMotion) {
    entering_ = true;
    pos_ = forwardMotion ? 0 : duration_;
    // A yoyo turns round where it stands, so its items need no reset. A callback on the turning
    // point still fires again, because entering_ makes that point due in the new loop.
    if (loopType_ != LoopType::Restart) return;
    // A restarted loop plays its items afresh: put them back where the loop begins.
    for (Item& it : items_) {
        it.core->jump(forwardMotion ? 0 : it.length);
        it.endFired = !forwardMotion;
    }
}

void SequenceCore::jump(double t) {
    playTime_ = t;
    entering_ = false;
    if (t <= 0) {
        pass_ = -1;
        pos_ = 0;
    } else {
        LoopPoint p = locate(t);
        pass_ = p.pass;
        pos_ = p.pos;
    }
    const double at = backwardPass(std::max<std::int64_t>(pass_, 0)) ? duration_ - pos_ : pos_;
    for (Item& it : items_) {
        const double local = std::clamp(at - it.start, 0.0, it.length);
        it.core->jump(local);
        // Testing pass_ keeps a zero-length item at time 0 from counting as completed before the
        // first update.
        it.endFired = pass_ >= 0 && at >= it.start + it.length;
    }
}

void SequenceCore::sweepTo(double pos, bool silent) {
    // On a backward loop, play positions count down the timeline: with a duration of 3, moving
    // from 1 to 2 sweeps the timeline from 2 to 1.
    const bool back = backwardPass(pass_);
    const double a = back ? duration_ - pos_ : pos_;  // timeline positions
    const double b = back ? duration_ - pos : pos;
    const bool entering = entering_;
    entering_ = false;
    // With no distance to cover, a sweep still runs if the loop was just entered, to serve
    // whatever sits on its edge.
    if (b > a || (b == a && entering && !back))
        sweepForward(a, b, entering, silent);
    else if (b < a || entering)
        sweepBackward(a, b, entering, silent);
    if (!halted()) pos_ = pos;
}

void SequenceCore::sweepForward(double a, double b, bool entering, bool silent) {
    const bool back = backwardPass(pass_);
    size_t ci = 0;  // first cue due: after a, or on a when the loop is just entered
    while (ci < cues_.size() && (entering ? cues_[ci].time < a : cues_[ci].time <= a)) ++ci;
    size_t ii = 0;
    while (true) {
        Item* item = nullptr;
        for (; ii < byStart_.size(); ++ii) {
            Item& it = items_[byStart_[ii]];
            if (it.start > b) {
                ii = byStart_.size();  // in start order: nothing later is reached either
                break;
            }
            const double end = it.start + it.length;
            // An item ending exactly at a was brought to its end by an earlier sweep, so it counts
            // only when the loop is just entered.
            if (entering ? end >= a : end > a) {
                item = &it;
                break;
            }
        }
        const bool cueDue = ci < cues_.size() && cues_[ci].time <= b;
        if (!item && !cueDue) return;
        const double itemAt = item ? std::max(item->start, a) : std::numeric_limits<double>::infinity();
        double reached;
        if (cueDue && cues_[ci].time <= itemAt) {
            reached = cues_[ci].time;
            fire(cues_[ci++], silent);
        } else {
            reached = itemAt;
            ++ii;
            // The item goes straight to b in one update. Sweeping from 0.5 to 1.5 over two 1 s
            // items placed end to end takes the first to its end, then begins the second and plays
            // it to 0.5.
            touch(*item, b, true, silent);
        }
        if (halted()) {
            pos_ = back ? duration_ - reached : reached;  // where a later finish picks up
            return;
        }
    }
}

void SequenceCore::sweepBackward(double a, double b, bool entering, bool silent) {
    const bool back = backwardPass(pass_);
    size_t ci = cues_.size();  // one past the next cue due, going down
    while (ci > 0 && (entering ? cues_[ci - 1].time > a : cues_[ci - 1].time >= a)) --ci;
    size_t ii = 0;
    while (true) {
        Item* item = nullptr;
        for (; ii < byEnd_.size(); ++ii) {
            Item& it = items_[byEnd_[ii]];
            const double end = it.start + it.length;
            if (end < b) {
                ii = byEnd_.size();  // in end order: nothing later is reached either
                break;
            }
            if (entering ? it.start <= a : it.start < a) {
                item = &it;
                break;
            }
        }
        const bool cueDue = ci > 0 && cues_[ci - 1].time >= b;
        if (!item && !cueDue) return;
        // Going down, an item is met at its end, or at a if the playhead is already inside it.
        // With no item left, minus infinity lets the remaining cues win the comparison.
        const double itemAt = item ? std::min(item->start + item->length, a) : -std::numeric_limits<double>::infinity();
        double reached;
        if (cueDue && cues_[ci - 1].time >= itemAt) {
            reached = cues_[ci - 1].time;
            fire(cues_[--ci], silent);
        } else {
            reached = itemAt;
            ++ii;
            touch(*item, b, false, silent);
        }
        if (halted()) {
            pos_ = back ? duration_ - reached : reached;
            return;
        }
    }
}

void SequenceCore::touch(Item& item, double at, bool forward, bool silent) {
    TweenCore& c = *item.core;
    if (c.state_ != State::Alive) return;
    if (c.targetLost()) {
        c.state_ = State::Killed;  // dropped from the timeline; its setter is never called again
        return;
    }
    if (!c.begun_) {
        c.begun_ = true;
        c.begin();
        if (halted()) return;
    }
    const double local = std::clamp(at - item.start, 0.0, item.length);
    c.play(local, silent);
    if (halted()) return;
    // Playing backwards re-arms the completion, so an item's onComplete can run again at the end
    // of the next forward loop.
    if (!forward) {
        item.endFired = false;
        return;
    }
    if (!item.endFired && local >= item.length) {
        item.endFired = true;
        if (!silent) c.fireComplete();
    }
}

void SequenceCore::fire(Cue& cue, bool silent) {
    if (!silent && cue.fn) cue.fn();
}

}  // namespace tumble
