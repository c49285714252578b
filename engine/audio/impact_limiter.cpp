/*
 * Turns collision speeds into gains, dropping hits that come too soon or too often. A refused hit
 * is not recorded, so it neither restarts a gap nor uses up the quota. Times must not go back,
 * because recent_ is trimmed from its oldest end.
 */
#include "engine/audio/impact_limiter.h"

#include <algorithm>

namespace tumble {

float ImpactLimiter::hit(std::uintptr_t source, float speed, double now) {
    if (!(speed >= s_.minSpeed)) return 0;  // also refuses NaN
    const float t = std::clamp((speed - s_.minSpeed) / std::max(1e-6f, s_.fullSpeed - s_.minSpeed), 0.0f, 1.0f);
    // With the defaults, speed 5.1 gives t = 3.9 / 7.8 = 0.5 and gain 0.2 + 0.8 * 0.5 = 0.6.
    const float gain = s_.minGain + (1 - s_.minGain) * t;

    auto it = std::find_if(sources_.begin(), sources_.end(), [source](const Source& x) { return x.id == source; });
    if (it != sources_.end() && now - it->last < s_.sourceGap) return 0;
    if (now - lastTime_ < s_.globalGap && gain < lastGain_ * s_.louderBy) return 0;
    while (!recent_.empty() && now - recent_.front() >= 1.0) recent_.pop_front();
    if (static_cast<int>(recent_.size()) >= s_.maxPerSecond) return 0;

    // Sources quiet for longer than their gap are forgotten, so the list stays short.
    std::erase_if(sources_, [&](const Source& x) { return now - x.last >= s_.sourceGap; });
    // This source passed the same gap test, so the erase above dropped its old entry and an id is
    // listed once.
    sources_.push_back({source, now});
    recent_.push_back(now);
    lastTime_ = now;
    lastGain_ = gain;
    return gain;
}

void ImpactLimiter::reset() {
    sources_.clear();
    recent_.clear();
    lastTime_ = -1e9;
    lastGain_ = 0;
}

}  // namespace tumble
