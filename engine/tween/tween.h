#pragma once
#include <cassert>
#include <functional>
#include <utility>

#include "engine/core/ref.h"
#include "engine/sched/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/value_core.h"

namespace tumble {

class Sequence;

/// What every tween handle can do. Handles are weak: once the tween has completed or been
/// killed the handle reads inactive and every call on it does nothing. Setters return the
/// handle for chaining: `tween.setDelay(0.2f).setLoops(-1, LoopType::Yoyo)`.
///
/// A tween put into a sequence is played by the sequence only: it is active while the
/// sequence is, and kill/complete/pause belong to the sequence.
template <class Self>
class TweenControls {
public:
    /// Not yet completed or killed.
    bool isActive() const {
        TweenCore* c = core_.get();
        return c && c->isActive();
    }
    /// Active and not paused.
    bool isPlaying() const {
        TweenCore* c = core_.get();
        return c && c->isPlaying();
    }

    /// Waits `seconds` before starting; the start value is read when the delay has passed.
    Self& setDelay(float seconds) {
        if (TweenCore* c = live()) c->setDelay(seconds);
        return self();
    }
    /// Plays `count` times (-1: endless). Yoyo plays every other loop backwards, so an even
    /// count ends where it began. Set before the tween starts.
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        if (TweenCore* c = live()) c->setLoops(count, type);
        return self();
    }
    /// Called once when the tween completes (after its last update); not on a plain kill.
    Self& onComplete(std::function<void()> fn) {
        if (TweenCore* c = live()) c->setOnComplete(std::move(fn));
        return self();
    }
    /// Called after every update of the value, the last one included.
    Self& onUpdate(std::function<void()> fn) {
        if (TweenCore* c = live()) c->setOnUpdate(std::move(fn));
        return self();
    }
    /// Advances the tween on the fixed step instead of once per frame (TweenUpdate). Set
    /// before it starts; a tween in a sequence follows the sequence's clock.
    Self& setUpdate(TweenUpdate update) {
        if (TweenCore* c = live()) c->setUpdate(update);
        return self();
    }
    /// A paused tween takes no time until play() is called.
    Self& pause() {
        if (TweenCore* c = live()) c->setPaused(true);
        return self();
    }
    Self& play() {
        if (TweenCore* c = live()) c->setPaused(false);
        return self();
    }

    /// Ends the tween where it stands; with `complete`, through complete(true) instead.
    void kill(bool complete = false) {
        if (TweenCore* c = live()) c->kill(complete);
    }
    /// Jumps to the end value and ends the tween; `withCallbacks` fires the last onUpdate
    /// and onComplete. An endless loop has no end: it ends where it stands.
    void complete(bool withCallbacks = true) {
        if (TweenCore* c = live()) c->complete(withCallbacks);
    }

    /// `co_await tween;` in a Task: resumes on the first frame after the tween completed or
    /// was killed (coroutines run before tweens in a frame, so at the earliest the next one).
    WakeAwaiter operator co_await() const {
        return until([r = core_] {
            TweenCore* c = r.get();
            return !c || !c->isActive();
        });
    }

protected:
    friend class Sequence;
    TweenControls() = default;
    explicit TweenControls(Ref<TweenCore> core) : core_(std::move(core)) {}
    TweenCore* live() const {
        TweenCore* c = core_.get();
        return c && c->isActive() ? c : nullptr;
    }
    Self& self() { return static_cast<Self&>(*this); }

    Ref<TweenCore> core_;
};

/// A handle to any tween or sequence, as sequences take them.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(Ref<TweenCore> core) : TweenControls(std::move(core)) {}
};

/// A handle to a tween of one value of type T (float, int, vec3, vec4 colour, quat).
template <Tweenable T>
class ValueTween : public TweenControls<ValueTween<T>> {
public:
    ValueTween() = default;
    explicit ValueTween(Ref<TweenCore> core) : TweenControls<ValueTween<T>>(std::move(core)) {}

    /// Starts from `value` instead of reading the getter. Call before the tween starts.
    ValueTween& from(T value) {
        if (auto* c = typed()) {
            assert(!c->hasStarted() && "from: give the start value before the tween starts");
            c->setFrom(value);
        }
        return *this;
    }
    /// The ease of each loop (OutQuad unless set); may change at any time.
    ValueTween& setEase(Ease ease) {
        if (auto* c = typed()) c->setEase(ease);
        return *this;
    }

    operator Tween() const { return Tween(this->core_); }

private:
    ValueCore<T>* typed() const { return static_cast<ValueCore<T>*>(this->live()); }
};

}  // namespace tumble
