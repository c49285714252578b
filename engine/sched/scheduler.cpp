/*
 * Keeps coroutines and delayed calls in two lists and drives both from `resume`, coroutines first.
 * Stopping or cancelling only marks an entry, and `sweep` erases marked entries once no pass is
 * running, so callbacks may start, stop or cancel anything while the lists are being walked.
 * Entries are held by unique_ptr, so references to them survive growth of the vectors. Both kinds
 * draw ids from one counter that starts at 1, which leaves 0 for an empty Coroutine handle.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

struct Scheduler::Routine {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Task::Handle h;
    // Shared with the Coroutine handles, which can still read it after the routine is erased.
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
    bool running = false;
    bool cancelled = false;
};

struct Scheduler::Timer {
    std::uint64_t id = 0;
    Ref<Component> owner;
    // Tells a timer whose owner is gone, which must not fire, from one that never had an owner;
    // `owner` is null in both cases.
    bool owned = false;
    std::string name;
    std::function<void()> fn;
    WakeCondition when;
    double repeat = 0;
    bool cancelled = false;
};

namespace {
// A coroutine frame can't be destroyed while it executes, so a routine that stops itself is only
// marked and `step` destroys the frame once control is back. Clearing the handle makes repeated
// calls harmless and lets `sweep` erase the routine.
void finish(Task::Handle& h, bool running) {
    if (h && !running) {
        h.destroy();
        h = {};
    }
}
}  // namespace

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
}

Coroutine Scheduler::start(Component& owner, Task task) {
    if (!task.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        world_.log().error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                           "' is inactive!");
        // The task still owns its frame here, so returning frees it unrun.
        return {};
    }
    auto r = std::make_unique<Routine>();
    r->id = ++lastId_;
    r->owner = owner.refAs<Component>();
    r->h = task.release();
    // Must be set before the first step, because a wait reads the clock through it.
    r->h.promise().scheduler = this;
    Routine& ref = *r;
    routines_.push_back(std::move(r));
    // Made before the step so that it shares the flag: a task that finishes without waiting
    // returns a handle that already reads as not running.
    Coroutine handle(ref.id, ref.ended);
    step(ref);
    return handle;
}

void Scheduler::step(Routine& r) {
    r.running = true;
    r.h.resume();
    r.running = false;
    // Also true when the coroutine was stopped during its own step, in which case `stop` left the
    // frame for this call to destroy.
    if (r.h.done() || r.cancelled) {
        r.cancelled = true;
        *r.ended = true;
        finish(r.h, false);
    }
}

void Scheduler::stop(const Coroutine& c) {
    for (auto& r : routines_) {
        if (r->id != c.id() || r->cancelled) continue;
        r->cancelled = true;
        *r->ended = true;
        finish(r->h, r->running);
    }
}

void Scheduler::stopAllCoroutines(Component& owner) {
    for (auto& r : routines_) {
        if (r->cancelled || r->owner.get() != &owner) continue;
        r->cancelled = true;
        *r->ended = true;
        finish(r->h, r->running);
    }
}

Scheduler::TimerId Scheduler::addTimer(WakeCondition when, std::function<void()> fn, Component* owner,
                                       std::string name, double repeat) {
    auto t = std::make_unique<Timer>();
    t->id = ++lastId_;
    if (owner) {
        t->owner = owner->refAs<Component>();
        t->owned = true;
    }
    t->name = std::move(name);
    t->fn = std::move(fn);
    t->when = std::move(when);
    t->repeat = repeat;
    TimerId id = t->id;
    timers_.push_back(std::move(t));
    return id;
}

Scheduler::TimerId Scheduler::after(double seconds, std::function<void()> fn, Component* owner, std::string name,
                                    double repeat) {
    WakeCondition when;
    when.kind = WakeCondition::Kind::Seconds;
    // Fixed against the clock at scheduling time: 2 seconds asked for at time 10 is due at 12.
    when.atTime = world_.time().time() + seconds;
    return addTimer(std::move(when), std::move(fn), owner, std::move(name), repeat);
}

Scheduler::TimerId Scheduler::afterFrames(int frames, std::function<void()> fn, Component* owner) {
    WakeCondition when;
    when.kind = WakeCondition::Kind::Frames;
    when.atFrame = world_.time().frameCount() + frames;
    return addTimer(std::move(when), std::move(fn), owner, {}, 0);
}

void Scheduler::cancel(TimerId id) {
    for (auto& t : timers_)
        if (t->id == id) t->cancelled = true;
}

void Scheduler::cancelNamed(Component& owner, std::string_view name) {
    for (auto& t : timers_)
        if (t->owner.get() == &owner && t->name == name) t->cancelled = true;
}

void Scheduler::cancelAll(Component& owner) {
    for (auto& t : timers_)
        if (t->owner.get() == &owner) t->cancelled = true;
}

bool Scheduler::isPending(const Component& owner, std::string_view name) const {
    for (auto& t : timers_)
        if (!t->cancelled && t->owner.get() == &owner && t->name == name) return true;
    return false;
}

void Scheduler::ownerDestroyed(Component& owner) {
    stopAllCoroutines(owner);
    cancelAll(owner);
}

bool Scheduler::ready(const WakeCondition& w) const {
    switch (w.kind) {
        case WakeCondition::Kind::Now: return true;
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which still counts as 1.
        case WakeCondition::Kind::Seconds: return world_.time().time() + 1e-9 >= w.atTime;
        case WakeCondition::Kind::Frames: return world_.time().frameCount() >= w.atFrame;
        case WakeCondition::Kind::Predicate: return !w.predicate || w.predicate();
    }
    return true;
}

void Scheduler::resume() {
    ++resuming_;
    // Sequences started during this pass ran their first part already; they resume next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.cancelled || !r.h) continue;
        Component* owner = r.owner.get();
        if (!owner) {
            r.cancelled = true;
            *r.ended = true;
            finish(r.h, false);
            continue;
        }
        if (owner->isDestroyed()) continue;
        if (ready(r.h.promise().wake)) step(r);
    }
    // Counted after the coroutines ran, so a timer they added is checked in this pass, while one
    // added by a timer's callback waits for the next.
    n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer& t = *timers_[i];
        if (t.cancelled) continue;
        if (t.owned && !t.owner) {
            t.cancelled = true;
            continue;
        }
        if (!ready(t.when)) continue;
        // Updated before the call, so a one-shot no longer counts as pending inside its own
        // callback, and a repeating timer can cancel itself there. Stepping from the due time
        // avoids drift: due at 10 with repeat 2 but first seen at 15, it fires in three successive
        // passes (10, 12, 14) and is then due at 16.
        if (t.repeat > 0)
            t.when.atTime += t.repeat;
        else
            t.cancelled = true;
        auto fn = t.fn;  // the call may schedule or cancel timers
        fn();
    }
    --resuming_;
    sweep();
}

void Scheduler::sweep() {
    if (resuming_ > 0) return;
    // The handle check keeps a routine that is marked but whose frame has not been destroyed yet.
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->cancelled && !r->h; });
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

size_t Scheduler::runningCount() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const std::unique_ptr<Routine>& r) { return !r->cancelled; });
}

}  // namespace tumble
