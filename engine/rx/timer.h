#pragma once
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace tumble {
class World;
}

namespace tumble::rx {

// Timers on the world's scheduler (engine/sched/scheduler.h). Each subscription starts its
// own countdown at the moment it subscribes; disposing it cancels the pending call. They
// belong to no component, so no destruction or scene load ends them: bind one with
// addTo(component) to end it with that component. Subscribe while the world lives.

/// One Unit on the first frame at which `seconds` of scaled time have passed, then the
/// subscription ends.
Observable<Unit> timer(World& world, double seconds);

/// One Unit `frames` frames after subscribing (in that frame's scheduler pass), then the
/// subscription ends.
Observable<Unit> timerFrames(World& world, int frames);

/// A Unit every `seconds` of scaled time, the first after `seconds`. At most one per frame;
/// a long frame is caught up over the next frames.
Observable<Unit> interval(World& world, double seconds);

}  // namespace tumble::rx
