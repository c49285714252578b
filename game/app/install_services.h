#pragma once
#include <cstdint>
#include <memory>

namespace tumble {

class App;
class Log;
class Preferences;
class World;

/// Gives `world` everything the game runs on: the platform services (the store, clock,
/// random, vibration, reachability), the sound (see installAudio), physics, the pointer fed by the app's events and the
/// event system, the UI screen size; and, when the app has a GL context, the renderer with
/// the UI drawn over it. `app` must outlive the world.
void installServices(World& world, App& app, Log& log, std::unique_ptr<Preferences> prefs, std::uint64_t seed);

}  // namespace tumble
