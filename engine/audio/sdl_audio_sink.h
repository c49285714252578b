#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_sink.h"

namespace tumble {

/// The default sound device through SDL2, fed by our mixer from SDL's audio thread: 48 kHz
/// float stereo in blocks of 512 frames (about 11 ms). Every call locks the device for the
/// moment it touches the mixer. A pause is the mixer's, faded so that it does not click.
class SdlAudioSink : public AudioSink {
public:
    /// Opens the device and starts it. Returns nullptr and sets `*error` (what failed, and
    /// what to do) when SDL has no audio or no device opens.
    static std::unique_ptr<SdlAudioSink> open(int maxVoices, std::string* error);
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    VoiceId play(const VoiceParams& params) override;
    void stop(VoiceId id) override;
    void stopGroup(AudioGroup group) override;
    bool isPlaying(VoiceId id) const override;
    void setGroupGain(AudioGroup group, float gain) override;
    void setPaused(bool paused) override;

    /// The driver SDL chose ("pulseaudio", "alsa", "dummy").
    std::string driverName() const;

private:
    explicit SdlAudioSink(int maxVoices) : mixer_(maxVoices) {}
    static void callback(void* self, std::uint8_t* stream, int bytes);

    Mixer mixer_;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace tumble
