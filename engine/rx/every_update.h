#pragma once
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace tumble {
class Component;
}

namespace tumble::rx {

/// One Unit per frame, raised with World::updateSignal (right after every component's
/// update, before coroutines and delayed calls resume), while `owner` is active and
/// enabled and not marked for destruction. Every subscription made through it is disposed
/// when `owner` is destroyed. Each subscription is its own handler on the world's signal,
/// so handlers run in subscription order across all per-frame streams.
Observable<Unit> everyUpdate(Component& owner);

/// As everyUpdate, once per fixed step (World::fixedUpdateSignal, after every component's
/// fixedUpdate and before physics steps).
Observable<Unit> everyFixedUpdate(Component& owner);

}  // namespace tumble::rx
