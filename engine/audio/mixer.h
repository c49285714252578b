#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace tumble {

/// What one voice plays.
struct VoiceParams {
    SoundPtr clip;
    AudioGroup group = AudioGroup::Effects;
    float gain = 1;     ///< 0..1 and beyond; the group's gain multiplies it
    float pan = 0;      ///< -1 left .. 0 centre .. 1 right (equal power)
    bool loop = false;  ///< starts again at the end until stopped
};

/// Voices are named by ids that are never reused; 0 is no voice.
using VoiceId = std::uint32_t;

/// Sums up to `maxVoices` playing clips into interleaved stereo floats at kAudioSampleRate.
/// Not thread-safe: whoever feeds a device from another thread locks around every call.
/// Group gains glide to a new value over one mix() block so that a change never clicks;
/// a stopped voice fades out over a few milliseconds for the same reason. The sum is
/// clamped to [-1, 1].
class Mixer {
public:
    /// Frames of the fade in or out at a pause or a resume (5 ms).
    static constexpr int kPauseFadeFrames = kAudioSampleRate / 200;

    explicit Mixer(int maxVoices = 16);

    /// Starts a voice; returns 0 for an empty clip. When every voice is busy the oldest
    /// effect takes the new sound (music is never cut off that way); with none to take,
    /// returns 0.
    VoiceId play(VoiceParams params);
    /// Fades the voice out; an ended or unknown id is fine.
    void stop(VoiceId id);
    /// Stops every voice of a group.
    void stopGroup(AudioGroup group);
    bool isPlaying(VoiceId id) const;
    int activeVoices() const;
    int maxVoices() const { return static_cast<int>(voices_.size()); }

    void setGroupGain(AudioGroup group, float gain);
    float groupGain(AudioGroup group) const { return groups_[static_cast<int>(group)].target; }
    /// While paused, mix() writes silence and every voice keeps its place. A pause fades the
    /// output out over a few milliseconds (the voices play on through the fade, and hold
    /// where it ends) and a resume fades it back in, so that neither clicks.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    /// Overwrites `out` with `frames` stereo frames (2 * frames floats) and advances the
    /// voices by as much.
    void mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;  // 0: free
        SoundPtr clip;
        AudioGroup group = AudioGroup::Effects;
        float left = 0, right = 0;
        bool loop = false;
        size_t position = 0;
        int fadeLeft = -1;  // frames of fade-out left; -1: not stopping
    };
    struct Group {
        float current = 1, target = 1;
    };
    void mixVoice(Voice& v, float* out, int frames, float g0, float dg);

    std::vector<Voice> voices_;
    std::array<Group, kAudioGroupCount> groups_{};
    VoiceId lastId_ = 0;
    bool paused_ = false;
    int audibleFrames_;  // where the pause fade stands: 0 silent .. kPauseFadeFrames fully on
};

}  // namespace tumble
