#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace tumble {

/// Where the Audio front sends its voices: a sound device, or a recording for tests. Every
/// call comes from the main loop.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual VoiceId play(const VoiceParams& params) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void stopGroup(AudioGroup group) = 0;
    virtual bool isPlaying(VoiceId id) const = 0;
    virtual void setGroupGain(AudioGroup group, float gain) = 0;
    virtual void setPaused(bool paused) = 0;
};

/// Remembers what was played, when, and the state the output was left in, for tests; the
/// voices go to a real mixer, which a test may pull samples from with render().
class RecordingAudioSink : public AudioSink {
public:
    struct Played {
        std::string clip;
        AudioGroup group;
        float gain;
        float pan;
        bool loop;
        double time;  ///< the clock's reading at the call
    };

    /// `clock` stamps each play (a world's time, say); without one every stamp is 0.
    explicit RecordingAudioSink(std::function<double()> clock = {}) : clock_(std::move(clock)) {}

    VoiceId play(const VoiceParams& params) override;
    void stop(VoiceId id) override;
    void stopGroup(AudioGroup group) override;
    bool isPlaying(VoiceId id) const override { return mixer_.isPlaying(id); }
    void setGroupGain(AudioGroup group, float gain) override;
    void setPaused(bool paused) override;

    const std::vector<Played>& plays() const { return plays_; }
    /// Names of the clips played, in order.
    std::vector<std::string> clipNames() const;
    /// How many times a clip of that name was played.
    int count(const std::string& clip) const;
    int stops() const { return stops_; }
    float groupGain(AudioGroup group) const { return mixer_.groupGain(group); }
    bool paused() const { return mixer_.paused(); }
    /// Every pause (true) and resume (false) the output was given, in order.
    const std::vector<bool>& pauseCalls() const { return pauseCalls_; }
    void clear() { plays_.clear(); }

    Mixer& mixer() { return mixer_; }
    /// Mixes `frames` stereo frames of what is playing.
    std::vector<float> render(int frames);

private:
    std::function<double()> clock_;
    Mixer mixer_;
    std::vector<Played> plays_;
    std::vector<bool> pauseCalls_;
    int stops_ = 0;
};

}  // namespace tumble
