/*
 * Builds a closure that reads the world's scaled time per call.
 */
#include "engine/rx/world_clock.h"

#include "engine/core/world.h"

namespace tumble::rx {

std::function<double()> worldClock(const World& world) {
    return [&world] { return world.time().time(); };
}

}  // namespace tumble::rx
