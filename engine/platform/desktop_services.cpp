/*
 * Fills a world with its platform services in one call, so that code asking for an interface need
 * not know which build it runs in. The caller builds the preferences store and hands it over; the
 * other services are created here. The clock and the random generator are the same in both builds.
 */
#include "engine/platform/desktop_services.h"

#include "engine/core/world.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/platform/reachability.h"
#include "engine/platform/vibration.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/synced_preferences.h"
#include "engine/platform/web/browser_services.h"
#endif

namespace tumble {

void installDesktopServices(World& world, std::unique_ptr<Preferences> prefs, Log& log, std::uint64_t seed) {
#ifdef __EMSCRIPTEN__
    // In the browser the store's file is in memory: every save is carried on to IndexedDB.
    world.addService<Preferences>(std::make_unique<SyncedPreferences>(std::move(prefs), flushBrowserStorage));
#else
    // The store is moved on here, so `prefs` must not be used below this point.
    world.addService<Preferences>(std::move(prefs));
#endif
    world.addService<LocalClock>(std::make_unique<SystemLocalClock>());
    world.addService<Random>(std::make_unique<Random>(seed));
#ifdef __EMSCRIPTEN__
    world.addService<Vibration>(std::make_unique<BrowserVibration>(log));
    world.addService<Reachability>(std::make_unique<BrowserReachability>());
#else
    world.addService<Vibration>(std::make_unique<DesktopVibration>(log));
    world.addService<Reachability>(std::make_unique<SettingReachability>());
#endif
}

}  // namespace tumble
