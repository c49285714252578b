#include "engine/audio/sound_builder.h"

#include <algorithm>
#include <cmath>

namespace tumble {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float wave(Wave w, double phase) {  // phase in cycles
    const double f = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * f));
        case Wave::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        // A softened square: the hard edges of a plain one buzz.
        case Wave::Square: return static_cast<float>(std::tanh(4 * std::sin(kTwoPi * f)));
        case Wave::Saw: return static_cast<float>(2 * f - 1);
    }
    return 0;
}

}  // namespace

SoundBuilder::SoundBuilder(std::string name, double seconds, bool wrap)
    : name_(std::move(name)), samples_(static_cast<size_t>(std::max(0.0, seconds) * kAudioSampleRate)), wrap_(wrap) {}

float SoundBuilder::envelope(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    if (attack > 0 && t < attack) return static_cast<float>(t / attack);
    const double decayFrom = release > 0 ? std::max(attack, length - release) : attack;
    if (t < decayFrom) return 1;
    const double span = std::max(1e-6, length - decayFrom);
    // e^-6.9 is about 1/1000: the note has died away by its end.
    return static_cast<float>(std::exp(-6.9 * (t - decayFrom) / span));
}

void SoundBuilder::addSample(std::int64_t frame, float v) {
    const auto n = static_cast<std::int64_t>(samples_.size());
    if (n == 0) return;
    if (wrap_) frame %= n;
    if (frame < 0 || frame >= n) return;
    samples_[static_cast<size_t>(frame)] += v;
}

SoundBuilder& SoundBuilder::add(const Tone& tone) {
    const auto first = static_cast<std::int64_t>(std::llround(tone.start * kAudioSampleRate));
    const auto count = static_cast<std::int64_t>(tone.length * kAudioSampleRate);
    const double toHz = tone.toHz > 0 ? tone.toHz : tone.hz;
    const double ratio = toHz / tone.hz;
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        double hz = tone.hz * std::pow(ratio, t / tone.length);
        if (tone.vibratoHz > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        phase += hz / kAudioSampleRate;
        addSample(first + i, tone.gain * envelope(t, tone.length, tone.attack, tone.release) * wave(tone.wave, phase));
    }
    return *this;
}

SoundBuilder& SoundBuilder::add(const NoiseBurst& noise) {
    const auto first = static_cast<std::int64_t>(std::llround(noise.start * kAudioSampleRate));
    const auto count = static_cast<std::int64_t>(noise.length * kAudioSampleRate);
    const double toCutoff = noise.toCutoffHz > 0 ? noise.toCutoffHz : noise.cutoffHz;
    const double ratio = toCutoff / noise.cutoffHz;
    float low = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        // xorshift32: cheap, and the same every build.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        const double cutoff = noise.cutoffHz * std::pow(ratio, t / noise.length);
        const auto a = static_cast<float>(1 - std::exp(-kTwoPi * cutoff / kAudioSampleRate));
        low += a * (white - low);
        addSample(first + i, noise.gain * envelope(t, noise.length, noise.attack, noise.release) * low);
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

ClipPtr SoundBuilder::build() {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name_;
    clip->samples = std::move(samples_);
    samples_.clear();
    return clip;
}

}  // namespace tumble
