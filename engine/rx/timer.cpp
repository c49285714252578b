/*
 * Turns scheduler calls into streams of Unit. The three factories only choose the wait and the
 * repeat; `scheduled` wraps that choice in an Observable whose subscribe step registers a call, so
 * each subscriber gets its own timer. Ending the subscription cancels that timer, and a one-shot
 * timer ends its own subscription after delivering.
 */
#include "engine/rx/timer.h"

#include <cassert>

#include "engine/core/world.h"
#include "engine/rx/source_link.h"
#include "engine/sched/scheduler.h"

namespace tumble::rx {

namespace {

enum class Repeat { Once, Forever };

// `schedule(fn)` hands fn to the scheduler and returns its id.
template <class Schedule>
Observable<Unit> scheduled(World& world, Repeat repeat, Schedule schedule) {
    Scheduler* scheduler = &world.scheduler();
    return Observable<Unit>([scheduler, repeat, schedule](const detail::StatePtr& state, detail::Next<Unit> next) {
        detail::SourceLink link;
        Scheduler::TimerId id = schedule(*scheduler, [state, repeat, next = std::move(next), hold = link.holder()] {
            if (state->disposed()) return;
            next(Unit{});
            if (repeat == Repeat::Once) state->dispose();
        });
        // The handler holds the link's holder, so once the scheduler has dropped the handler this
        // skips the raw `scheduler` pointer, which may dangle by then. If the state is already
        // disposed, the teardown runs at once and cancels the new timer.
        state->onDispose([scheduler, id, link] {
            if (link.held()) scheduler->cancel(id);
        });
    });
}

}  // namespace

Observable<Unit> timer(World& world, double seconds) {
    return scheduled(world, Repeat::Once, [seconds](Scheduler& s, std::function<void()> fn) {
        return s.after(seconds, std::move(fn));
    });
}

Observable<Unit> timerFrames(World& world, int frames) {
    assert(frames >= 0 && "timerFrames needs a frame count of zero or more");
    return scheduled(world, Repeat::Once, [frames](Scheduler& s, std::function<void()> fn) {
        return s.afterFrames(frames, std::move(fn));
    });
}

Observable<Unit> interval(World& world, double seconds) {
    assert(seconds > 0 && "interval needs a period above zero seconds; use everyUpdate for every frame");
    return scheduled(world, Repeat::Forever, [seconds](Scheduler& s, std::function<void()> fn) {
        return s.after(seconds, std::move(fn), nullptr, {}, seconds);
    });
}

}  // namespace tumble::rx
