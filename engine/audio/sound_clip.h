#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tumble {

/// The one rate the mixer runs at and every clip is made at, in frames per second.
inline constexpr int kAudioSampleRate = 48000;

/// A sound: mono samples in [-1, 1] at kAudioSampleRate. Clips are made once and shared by
/// every voice that plays them; a clip is never changed after it is made.
struct SoundClip {
    std::string name;            ///< what recordings and logs call it ("gate", "music")
    std::vector<float> samples;  ///< mono, kAudioSampleRate frames a second

    double seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

using SoundPtr = std::shared_ptr<const SoundClip>;

/// The volume groups: each has its own volume and on/off switch.
enum class AudioGroup { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

const char* audioGroupName(AudioGroup group);

}  // namespace tumble
