#include "engine/audio/clip_levels.h"

#include <algorithm>
#include <cmath>

namespace tumble {

ClipLevels measureClip(const SoundClip& clip) {
    ClipLevels l;
    const auto& s = clip.samples;
    if (s.empty()) return l;
    const size_t n = s.size();
    double sum = 0, squares = 0;
    for (size_t i = 0; i < n; ++i) {
        l.peak = std::max(l.peak, std::abs(s[i]));
        sum += s[i];
        squares += static_cast<double>(s[i]) * s[i];
        if (i > 0) l.largestStep = std::max(l.largestStep, std::abs(s[i] - s[i - 1]));
    }
    l.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(n)));
    l.dc = static_cast<float>(sum / static_cast<double>(n));
    // A sliding 10 ms window, or the whole clip when it is shorter.
    const size_t w = std::min<size_t>(n, kAudioSampleRate / 100);
    double window = 0;
    for (size_t i = 0; i < n; ++i) {
        window += static_cast<double>(s[i]) * s[i];
        if (i >= w) window -= static_cast<double>(s[i - w]) * s[i - w];
        if (i + 1 >= w) l.loudestRms = std::max(l.loudestRms, static_cast<float>(std::sqrt(std::max(0.0, window) / static_cast<double>(w))));
    }
    l.startStep = std::abs(s.front());
    l.endStep = std::abs(s.back());
    l.seamStep = std::abs(s.front() - s.back());
    return l;
}

std::string clipFault(const ClipLevels& l, bool loops) {
    // A step of 1/200 of full scale (-46 dB) out of silence is about where a click starts
    // to be heard over quiet speakers; anything under it reads as a soft edge.
    constexpr float kClickStep = 0.005f;
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
    if (l.peak >= 1.0f) add("reaches full scale (clips)");
    if (l.loudestRms < 0.01f) add("silent (its loudest 10 ms are under -40 dB)");
    if (std::abs(l.dc) > 0.01f) add("carries an offset");
    if (loops) {
        if (l.seamStep > kClickStep) add("clicks where the loop goes round");
    } else {
        if (l.startStep > kClickStep) add("clicks at its start");
        if (l.endStep > kClickStep) add("clicks at its end");
    }
    return out;
}

}  // namespace tumble
