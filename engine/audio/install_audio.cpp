/*
 * Picks a sink from the app's options, hands it to a new Audio service in the world and ties that
 * service to the app's pause signal. Every path that opens no device leaves the sink null, yet the
 * service is still registered, so the caller gets a reference either way.
 */
#include "engine/audio/install_audio.h"

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_sink.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_app.h"

namespace tumble {

Audio& installAudio(World& world, App& app, Log& log) {
    const AppOptions& o = app.options();
    std::unique_ptr<AudioSink> sink;
    if (o.mute) {
        log.info("sound off: --mute");
    } else if (app.headless() || o.frames) {
        log.info("sound off: no device for a headless or scripted run");
    } else {
        std::string error;
        auto device = SdlAudioSink::open(16, &error);
        if (device) {
            // The driver name is read before the move, which leaves device null.
            log.info("sound on: " + device->driverName() + " at 48000 Hz");
            sink = std::move(device);
        } else {
            log.error(error);
        }
    }
    Audio& audio = world.addService<Audio>(std::make_unique<Audio>(std::move(sink)));
    Audio* a = &audio;
    app.pausedChanged().connect([a](bool paused) {
        if (paused)
            a->pauseAll("focus");
        else
            a->resumeAll("focus");
    });
    return audio;
}

}  // namespace tumble
