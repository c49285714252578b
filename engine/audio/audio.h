#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio_sink.h"

namespace tumble {

/// The world's sound: effects and one music loop, a volume and an on/off switch per group,
/// and a pause that anyone (the app losing focus, an advertisement) can hold. Register it as
/// a world service; without a sink (--mute, headless) it keeps all its state and plays
/// nothing, so the game behaves the same with or without a device.
class Audio {
public:
    explicit Audio(std::unique_ptr<AudioSink> sink = nullptr);

    /// Plays `clip` once in the effects group. Nothing plays, and 0 is returned, while
    /// effects are off or a pause is held: a moment missed is not played late.
    VoiceId playEffect(const SoundPtr& clip, float gain = 1, float pan = 0);

    /// Makes `clip` the music and loops it from its start (replacing the music playing);
    /// while music is off it is kept and starts when music is switched on. nullptr stops it.
    void playMusic(SoundPtr clip);
    void stopMusic() { playMusic(nullptr); }
    const SoundPtr& music() const { return music_; }
    /// A music voice is running (it may be paused).
    bool musicPlaying() const;

    /// Switching a group off silences it at once: its running voices stop.
    void setEnabled(AudioGroup group, bool on);
    bool enabled(AudioGroup group) const { return groups_[static_cast<int>(group)].on; }
    /// 0..1 (clamped); applies to what is playing too.
    void setVolume(AudioGroup group, float volume);
    float volume(AudioGroup group) const { return groups_[static_cast<int>(group)].volume; }

    /// Holds all sound paused on behalf of `holder` ("focus", "ad"); the output resumes
    /// when every holder has let go. Holding twice is holding once.
    void pauseAll(std::string_view holder);
    void resumeAll(std::string_view holder);
    bool paused() const { return !holders_.empty(); }

    /// The output, or nullptr when silent.
    AudioSink* sink() const { return sink_.get(); }

private:
    struct Group {
        bool on = true;
        float volume = 1;
    };
    void applyGain(AudioGroup group);

    std::unique_ptr<AudioSink> sink_;
    std::array<Group, kAudioGroupCount> groups_{};
    std::set<std::string, std::less<>> holders_;
    SoundPtr music_;
    VoiceId musicVoice_ = 0;
};

}  // namespace tumble
