#pragma once

namespace tumble {

class App;
class Audio;
class Log;
class World;

/// Registers the world's Audio service. A windowed run opens the sound device (16 voices);
/// --mute, headless runs and scripted ones (--frames: screenshots, checks) open none and
/// stay silent, as does a machine where no device opens (the log says why). The sound
/// pauses while the app does (minimised, focus lost). `app` must outlive the world.
Audio& installAudio(World& world, App& app, Log& log);

}  // namespace tumble
