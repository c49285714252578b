/*
 * Fills a World with the desktop implementations of the platform services, each registered under
 * the type named in its addService call.
 */
#include "engine/platform/desktop_services.h"

#include "engine/core/world.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/platform/reachability.h"
#include "engine/platform/vibration.h"

namespace tumble {

void installDesktopServices(World& world, std::unique_ptr<Preferences> prefs, Log& log, std::uint64_t seed) {
    // The store was passed by value and is moved on, so the caller no longer owns it.
    world.addService<Preferences>(std::move(prefs));
    world.addService<LocalClock>(std::make_unique<SystemLocalClock>());
    world.addService<Random>(std::make_unique<Random>(seed));
    world.addService<Vibration>(std::make_unique<DesktopVibration>(log));
    world.addService<Reachability>(std::make_unique<SettingReachability>());
}

}  // namespace tumble
