#include "engine/audio/sdl_audio_sink.h"

#include <SDL.h>

namespace tumble {

namespace {

/// Holds the device's lock for a scope, so the audio thread never sees a half-made change.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::open(int maxVoices, std::string* error) {
    std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink(maxVoices));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = std::string("no sound: SDL audio does not start (") + SDL_GetError() +
                 "); the game plays silent. Run with --mute to skip the device";
        return nullptr;
    }
    sink->subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioSink::callback;
    want.userdata = sink.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    sink->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (sink->device_ == 0) {
        *error = std::string("no sound: no audio device opens (") + SDL_GetError() +
                 "); the game plays silent. Run with --mute to skip the device";
        return nullptr;
    }
    SDL_PauseAudioDevice(sink->device_, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::callback(void* self, std::uint8_t* stream, int bytes) {
    // Runs on SDL's audio thread, with the device locked.
    auto* sink = static_cast<SdlAudioSink*>(self);
    sink->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

VoiceId SdlAudioSink::play(const VoiceParams& params) {
    DeviceLock lock(device_);
    return mixer_.play(params);
}

void SdlAudioSink::stop(VoiceId id) {
    DeviceLock lock(device_);
    mixer_.stop(id);
}

void SdlAudioSink::stopGroup(AudioGroup group) {
    DeviceLock lock(device_);
    mixer_.stopGroup(group);
}

bool SdlAudioSink::isPlaying(VoiceId id) const {
    DeviceLock lock(device_);
    return mixer_.isPlaying(id);
}

void SdlAudioSink::setGroupGain(AudioGroup group, float gain) {
    DeviceLock lock(device_);
    mixer_.setGroupGain(group, gain);
}

void SdlAudioSink::setPaused(bool paused) {
    // The device keeps asking for blocks: the mixer's fade-out has to reach the speaker, and
    // a paused mixer costs next to nothing (it writes silence).
    DeviceLock lock(device_);
    mixer_.setPaused(paused);
}

std::string SdlAudioSink::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace tumble
