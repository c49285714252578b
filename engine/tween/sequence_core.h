#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace tumble {

class TweenManager;

/// A timeline of tweens and callbacks played as one tween. Items are placed at times on the
/// timeline; one loop lasts until the last item ends. The sequence owns the tweens put into
/// it, which no longer run on their own.
///
/// Playing moves a playhead through each loop in turn. Every item the playhead passes over
/// or stops inside is updated, in the order the playhead meets them (callbacks before tweens
/// on the same time), so a tween reads its start value just as the playhead reaches it,
/// after everything placed before it has been applied. Every callback fires once each loop,
/// going either way: a yoyo plays the timeline backwards on its odd loops.
class SequenceCore final : public TweenCore {
public:
    SequenceCore(TweenManager& manager, GameObject* target);
    ~SequenceCore() override;

    /// Places `t` at the end of the timeline.
    void append(TweenCore& t);
    /// Places `t` where the last placed tween was placed.
    void join(TweenCore& t);
    /// Places `t` at `at` seconds.
    void insert(double at, TweenCore& t);
    void appendInterval(double seconds);
    /// Moves everything placed so far `seconds` later.
    void prependInterval(double seconds);
    void appendCallback(std::function<void()> fn);
    void insertCallback(double at, std::function<void()> fn);

    double loopDuration() const override { return duration_; }
    /// Once it has started (or gone into another sequence) a sequence can take no more items.
    bool locked() const { return locked_; }

private:
    struct Item {
        std::unique_ptr<TweenCore> core;
        double start = 0;   // where its first update lies on the timeline (its delay included)
        double length = 0;  // all its loops
        bool endFired = false;
    };
    struct Cue {
        double time = 0;
        std::function<void()> fn;
    };

    bool editable() const;
    void place(double at, TweenCore& t);
    void lock();
    void begin() override { lock(); }
    void moveTo(double t, bool silent) override;
    void jump(double t) override;
    void enterPass(bool forwardMotion);
    void sweepTo(double pos, bool silent);
    void sweepForward(double a, double b, bool entering, bool silent);
    void sweepBackward(double a, double b, bool entering, bool silent);
    void touch(Item& item, double at, bool forward, bool silent);
    void fire(Cue& cue, bool silent);

    TweenManager& manager_;
    std::vector<Item> items_;
    std::vector<Cue> cues_;
    std::vector<size_t> byStart_;  // item order for forward sweeps
    std::vector<size_t> byEnd_;    // item order for backward sweeps
    double duration_ = 0;
    double lastStart_ = 0;
    std::int64_t pass_ = -1;  // loop the playhead is in; -1 before the first update
    double pos_ = 0;          // play position in that loop (timeline position on forward loops)
    bool entering_ = false;   // the playhead just entered its loop: its start point is still due
    bool locked_ = false;
};

}  // namespace tumble
