#pragma once
#include <cstdint>
#include <memory>

namespace tumble {

class Log;
class Preferences;
class World;

/// Registers the desktop platform services on `world` under their interfaces: Preferences
/// (the given store), LocalClock, Random (seeded with `seed`), Vibration, Reachability.
void installDesktopServices(World& world, std::unique_ptr<Preferences> prefs, Log& log, std::uint64_t seed);

}  // namespace tumble
