#pragma once
#include <cstdint>
#include <memory>

namespace tumble {

class Log;
class Preferences;
class World;

/// Registers the desktop platform services on `world` under their interfaces: Preferences
/// (the given store), LocalClock, Random (seeded with `seed`), Vibration, Reachability.
/// In the browser build the same call registers the browser's vibration and online state,
/// and carries every save of the store on to IndexedDB.
void installDesktopServices(World& world, std::unique_ptr<Preferences> prefs, Log& log, std::uint64_t seed);

}  // namespace tumble
