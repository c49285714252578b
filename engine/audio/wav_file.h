#pragma once
#include <string>

#include "engine/audio/sound_clip.h"

namespace tumble {

/// Writes `clip` as a mono 16-bit PCM WAV file at kAudioSampleRate, for listening to a
/// sound or looking at it in an editor. Samples beyond [-1, 1] are clamped. Returns an empty
/// string, or a message naming the file when it cannot be written.
std::string writeWav(const SoundClip& clip, const std::string& path);

}  // namespace tumble
