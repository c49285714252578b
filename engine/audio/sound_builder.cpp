#include "engine/audio/sound_builder.h"

#include <algorithm>
#include <cmath>

namespace tumble {

namespace {

constexpr double kTwoPi = 6.283185307179586;

/// sin(2 pi f) for f in [0, 1): an odd polynomial on a quarter wave, within 1e-4 of the
/// real thing and a good deal cheaper, which matters for seconds of music made at start-up.
float sineOfCycle(double f) {
    // Fold onto [-0.25, 0.25], where the sine rises through zero.
    double x = f < 0.25 ? f : (f < 0.75 ? 0.5 - f : f - 1.0);
    const double z = kTwoPi * x, z2 = z * z;
    return static_cast<float>(z * (1 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 / 362880)))));
}

float wave(Wave w, double f) {  // f: the phase in cycles, 0..1
    switch (w) {
        case Wave::Sine: return sineOfCycle(f);
        case Wave::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        // A softened square: the hard edges of a plain one buzz.
        case Wave::Square: return static_cast<float>(std::tanh(4 * sineOfCycle(f)));
        case Wave::Saw: return static_cast<float>(2 * f - 1);
    }
    return 0;
}

}  // namespace

SoundBuilder::SoundBuilder(std::string name, double seconds, bool wrap)
    : name_(std::move(name)), samples_(static_cast<size_t>(std::max(0.0, seconds) * kAudioSampleRate)), wrap_(wrap) {}

namespace {

/// Steps through an envelope one sample at a time: a linear attack, an optional hold, then
/// an exponential decay that reaches about 1/1000 (e^-6.9) at the end. Multiplying by a
/// constant each sample keeps exp() out of the loop.
class EnvelopeWalk {
public:
    EnvelopeWalk(std::int64_t count, double attack, double release) {
        attack_ = std::min<std::int64_t>(count, static_cast<std::int64_t>(attack * kAudioSampleRate));
        std::int64_t decayFrom = attack_;
        if (release > 0) decayFrom = std::max(attack_, count - static_cast<std::int64_t>(release * kAudioSampleRate));
        decayFrom_ = decayFrom;
        const double span = static_cast<double>(std::max<std::int64_t>(1, count - decayFrom));
        fall_ = std::exp(-6.9 / span);
    }
    float next() {
        const std::int64_t i = i_++;
        if (i < attack_) return static_cast<float>(i) / static_cast<float>(attack_);
        if (i < decayFrom_) return 1;
        const float v = static_cast<float>(level_);
        level_ *= fall_;
        return v;
    }

private:
    std::int64_t i_ = 0, attack_ = 0, decayFrom_ = 0;
    double level_ = 1, fall_ = 1;
};

}  // namespace

SoundBuilder::Writer::Writer(std::vector<float>& samples, std::int64_t first, bool wrap)
    : samples_(samples), n_(static_cast<std::int64_t>(samples.size())), at_(first), wrap_(wrap) {
    if (wrap_ && n_ > 0) at_ %= n_;
}

void SoundBuilder::Writer::add(float v) {
    if (at_ >= 0 && at_ < n_) samples_[static_cast<size_t>(at_)] += v;
    if (++at_ == n_ && wrap_) at_ = 0;
}

SoundBuilder& SoundBuilder::add(const Tone& tone) {
    const auto first = static_cast<std::int64_t>(std::llround(tone.start * kAudioSampleRate));
    const auto count = static_cast<std::int64_t>(tone.length * kAudioSampleRate);
    if (count <= 0) return *this;
    const double toHz = tone.toHz > 0 ? tone.toHz : tone.hz;
    // An exponential glide: the pitch is multiplied by the same step every sample.
    const double glide = std::pow(toHz / tone.hz, 1.0 / static_cast<double>(count));
    EnvelopeWalk env(count, tone.attack, tone.release);
    Writer out(samples_, first, wrap_);
    double hz = tone.hz, phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double f = hz;
        if (tone.vibratoHz > 0)
            f *= 1 + tone.vibratoDepth * sineOfCycle(std::fmod(tone.vibratoHz * static_cast<double>(i) / kAudioSampleRate, 1.0));
        phase += f / kAudioSampleRate;
        if (phase >= 1) phase -= std::floor(phase);
        hz *= glide;
        out.add(tone.gain * env.next() * wave(tone.wave, phase));
    }
    return *this;
}

SoundBuilder& SoundBuilder::add(const NoiseBurst& noise) {
    const auto first = static_cast<std::int64_t>(std::llround(noise.start * kAudioSampleRate));
    const auto count = static_cast<std::int64_t>(noise.length * kAudioSampleRate);
    if (count <= 0) return *this;
    const double toCutoff = noise.toCutoffHz > 0 ? noise.toCutoffHz : noise.cutoffHz;
    const double glide = std::pow(toCutoff / noise.cutoffHz, 1.0 / static_cast<double>(count));
    EnvelopeWalk env(count, noise.attack, noise.release);
    Writer out(samples_, first, wrap_);
    double cutoff = noise.cutoffHz;
    float a = 0, low = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // The filter's corner moves slowly: its coefficient is worked out every 32 samples.
        if ((i & 31) == 0) a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / kAudioSampleRate));
        cutoff *= glide;
        // xorshift32: cheap, and the same every build.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        low += a * (white - low);
        out.add(noise.gain * env.next() * low);
    }
    return *this;
}

SoundBuilder& SoundBuilder::normalize(float peak) {
    float top = 0;
    for (float s : samples_) top = std::max(top, std::abs(s));
    if (top > 0)
        for (float& s : samples_) s *= peak / top;
    return *this;
}

SoundPtr SoundBuilder::build() {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name_;
    clip->samples = std::move(samples_);
    samples_.clear();
    return clip;
}

}  // namespace tumble
