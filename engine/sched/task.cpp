/*
 * Builds the awaiters a timed sequence waits on. The factories store a relative delay, and
 * suspending turns it into an absolute time or frame in the promise, where the scheduler checks
 * it.
 */
#include "engine/sched/task.h"

#include <cassert>

#include "engine/core/world.h"
#include "engine/sched/scheduler.h"

namespace tumble {

void WakeAwaiter::await_suspend(Task::Handle h) {
    auto& p = h.promise();
    assert(p.scheduler && "a timed sequence must be started with startCoroutine");
    const Time& t = p.scheduler->world().time();
    WakeCondition w = std::move(condition);
    // The delay counts from the co_await, not from the call to `wait`: 1.5 awaited at time 10
    // wakes at 11.5.
    if (w.kind == WakeCondition::Kind::Seconds) w.atTime += t.time();
    if (w.kind == WakeCondition::Kind::Frames) w.atFrame += t.frameCount();
    p.wake = std::move(w);
}

WakeAwaiter wait(double seconds) {
    WakeCondition w;
    w.kind = WakeCondition::Kind::Seconds;
    w.atTime = seconds;
    return {std::move(w)};
}

WakeAwaiter waitFrames(int frames) {
    WakeCondition w;
    w.kind = WakeCondition::Kind::Frames;
    w.atFrame = frames;
    return {std::move(w)};
}

WakeAwaiter until(std::function<bool()> predicate) {
    WakeCondition w;
    w.kind = WakeCondition::Kind::Predicate;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace tumble
