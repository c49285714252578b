#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace tumble {

class SequenceCore;
class TweenManager;

/// How a tween with more than one loop plays them.
enum class LoopType {
    Restart,  ///< every loop plays from the start to the end
    Yoyo,     ///< loops alternate: forward, backward, forward, ...
};

/// Which clock advances a tween.
enum class TweenUpdate {
    Frame,      ///< once per frame, by the frame's scaled time (the default)
    FixedStep,  ///< in every fixed step, by the fixed step, just before physics steps: for
                ///< tweens that move bodies or colliders, so that the physics sees the same
                ///< motion at any frame rate
};

/// The runtime object behind a tween or a sequence: its timing (delay, loops), callbacks,
/// target and life. The manager owns the top-level ones, a sequence owns those put into it;
/// game code holds weak handles (Tween, ValueTween, Sequence) and never one of these.
///
/// Time is kept in two forms: `elapsed` counts every second given by the manager, delay
/// included; the play time is what is left after the delay, from 0 to totalDuration().
/// Subclasses say what one loop looks like by implementing begin() and moveTo().
class TweenCore {
public:
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Ref<TweenCore> ref() { return Ref<TweenCore>(this, life_); }

    /// Neither completed nor killed, and (inside a sequence) its sequence is active.
    bool isActive() const;
    /// Active and not paused (nor its sequence).
    bool isPlaying() const;
    /// Has taken time on its own (the delay counts) or played its first update.
    bool hasStarted() const { return begun_ || elapsed_ > 0; }
    bool inSequence() const { return parent_ != nullptr; }
    /// The target given at creation, or nullptr (also once it is gone).
    GameObject* target() const { return target_.get(); }
    /// It had a target and that target is destroyed or marked for destruction.
    bool targetLost() const;

    /// Seconds before the first loop; set before the tween starts.
    void setDelay(float seconds);
    /// `count` plays (-1: endless) of the given kind; set before the tween starts.
    void setLoops(int count, LoopType type);
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    void setOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
    /// A paused tween takes no time. A tween inside a sequence follows the sequence's pause.
    void setPaused(bool paused);
    /// The clock that advances the tween; set before it starts. Inside a sequence the
    /// sequence's clock rules.
    void setUpdate(TweenUpdate update);
    TweenUpdate update() const { return update_; }

    double delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    /// Seconds of one loop.
    virtual double loopDuration() const = 0;
    /// Seconds of all loops, without the delay: infinite for an endless loop, 0 when one
    /// loop takes no time (such a tween plays once, whatever its loop count).
    double totalDuration() const;
    bool endless() const;

    /// Gives the tween `dt` seconds: it captures its start when its delay has run out,
    /// applies its value and calls onUpdate, and on its last loop's end applies the end
    /// value exactly, then onUpdate, then completes and calls onComplete. A tween whose
    /// target is lost is killed here without touching it.
    void advance(double dt);
    /// Jumps to the end, ends the tween and calls onUpdate and onComplete when asked.
    /// An endless loop has no end: it ends where it stands (onComplete when asked).
    void complete(bool withCallbacks);
    /// Ends the tween where it stands, or through complete(true).
    void kill(bool complete);

protected:
    explicit TweenCore(GameObject* target);

    /// Reads the start value; called once, when the tween is first played.
    virtual void begin() = 0;
    /// Plays from the current play time to `t` (0..totalDuration()): applies the value,
    /// fires what the playhead crosses (unless `silent`) and sets playTime_.
    virtual void moveTo(double t, bool silent) = 0;
    /// Puts the playhead at `t` without applying or firing anything.
    virtual void jump(double t) { playTime_ = t; }

    /// A point of the loop timeline: which loop and how far into it (0..loopDuration()).
    /// A time on a loop boundary belongs to the end of the earlier loop.
    struct LoopPoint {
        std::int64_t pass = 0;
        double pos = 0;
    };
    LoopPoint locate(double t) const;
    /// Progress in [0, 1] at play time `t`, mirrored on the backward loops of a yoyo.
    double progressAt(double t) const;
    bool backwardPass(std::int64_t pass) const { return loopType_ == LoopType::Yoyo && (pass & 1); }

    /// Playing must stop at once: the tween ended, or asked to complete from inside.
    bool halted() const { return state_ != State::Alive || finishRequest_ != 0; }
    void play(double t, bool silent);
    void fireUpdate(bool silent);
    void fireComplete();

    /// Time slack for "has this time been reached", matching the scheduler's own.
    static constexpr double kSlack = 1e-9;

    double playTime_ = 0;

private:
    friend class SequenceCore;
    friend class TweenManager;

    enum class State : std::uint8_t { Alive, Completed, Killed };

    void finish(bool withCallbacks);
    bool configurable(const char* what) const;

    Ref<GameObject> target_;
    LifeToken life_ = makeLifeToken();
    TweenCore* parent_ = nullptr;  // the sequence that owns this one
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    double delay_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    State state_ = State::Alive;
    std::uint8_t finishRequest_ = 0;  // complete() asked from inside a callback: 1 silent, 2 with callbacks
    bool hasTarget_ = false;
    bool begun_ = false;
    bool paused_ = false;
    bool moving_ = false;
    bool fresh_ = false;       // created in this frame before or during the tween pass
    bool freshFixed_ = false;  // created in this fixed step before or during its tween pass
    TweenUpdate update_ = TweenUpdate::Frame;
};

}  // namespace tumble
