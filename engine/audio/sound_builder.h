#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace tumble {

enum class Wave { Sine, Triangle, Square, Saw };

/// A tone: a wave whose pitch glides from `hz` to `toHz` (exponentially) over its length,
/// shaped by a linear attack and an exponential decay (the level falls to 1/1000 by the
/// end), with an optional vibrato.
struct Tone {
    double start = 0;     ///< seconds into the clip
    double length = 0.1;  ///< seconds
    double hz = 440;
    double toHz = 0;  ///< 0: the pitch holds
    Wave wave = Wave::Sine;
    float gain = 1;
    double attack = 0.003;  ///< seconds
    double vibratoHz = 0, vibratoDepth = 0;  ///< depth as a fraction of the pitch
    /// With a positive value the level holds until this many seconds before the end and
    /// only then decays (a held note); 0 decays from the peak on.
    double release = 0;
};

/// A burst of noise through a low-pass filter whose corner glides from `cutoffHz` to
/// `toCutoffHz`, with the same envelope as a tone.
struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    double cutoffHz = 4000;
    double toCutoffHz = 0;  ///< 0: the corner holds
    float gain = 1;
    double attack = 0.001;
    double release = 0;
};

/// Makes a clip in code: tones and noise bursts are added into a buffer of a fixed length,
/// then the result is scaled to a peak. With `wrap`, whatever rings past the end is added
/// at the start, so the clip loops without a seam (music). Deterministic: the same calls
/// give the same samples.
class SoundBuilder {
public:
    SoundBuilder(std::string name, double seconds, bool wrap = false);

    SoundBuilder& add(const Tone& tone);
    SoundBuilder& add(const NoiseBurst& noise);
    /// Scales so the loudest sample is `peak` (a silent clip stays silent).
    SoundBuilder& normalize(float peak);
    SoundPtr build();

    size_t frames() const { return samples_.size(); }

private:
    /// Adds samples one after another from a first frame, wrapping round the clip's end when
    /// the builder wraps and dropping what falls outside it otherwise.
    class Writer {
    public:
        Writer(std::vector<float>& samples, std::int64_t first, bool wrap);
        void add(float v);

    private:
        std::vector<float>& samples_;
        std::int64_t n_, at_;
        bool wrap_;
    };

    std::string name_;
    std::vector<float> samples_;
    bool wrap_;
    std::uint32_t noiseState_ = 0x9e3779b9u;
};

}  // namespace tumble
