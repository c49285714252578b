#pragma once
#include <cstdint>
#include <deque>
#include <vector>

namespace tumble {

/// Decides which collisions make an impact sound and how loud, so that a tumbling body
/// thuds on its real hits instead of machine-gunning on every contact. A hit sounds when
///  - its speed along the contact normal reaches `minSpeed`;
///  - its source (a body) has been quiet for `sourceGap` seconds;
///  - nothing sounded in the last `globalGap` seconds, unless this hit is at least
///    `louderBy` times as loud as the last one (the hardest of several limbs landing at
///    once wins);
///  - fewer than `maxPerSecond` sounded in the last second.
/// The loudness rises linearly from `minGain` at `minSpeed` to 1 at `fullSpeed`.
class ImpactLimiter {
public:
    struct Settings {
        float minSpeed = 1.2f;   ///< units per second
        float fullSpeed = 9.0f;  ///< units per second
        float minGain = 0.2f;
        double sourceGap = 0.25;  ///< seconds
        double globalGap = 0.07;  ///< seconds
        float louderBy = 1.6f;
        int maxPerSecond = 8;
    };

    ImpactLimiter() : ImpactLimiter(Settings{}) {}
    explicit ImpactLimiter(Settings settings) : s_(settings) {}

    /// A hit of `source` at `speed` at time `now` (seconds, never going back). Returns the
    /// gain (0..1] to play it at, or 0 for silence; a returned gain counts as played.
    float hit(std::uintptr_t source, float speed, double now);
    /// Forgets every source and every recent sound (a new attempt).
    void reset();

    const Settings& settings() const { return s_; }

private:
    struct Source {
        std::uintptr_t id;
        double last;
    };
    Settings s_;
    std::vector<Source> sources_;
    std::deque<double> recent_;  // times of the sounds of the last second
    double lastTime_ = -1e9;
    float lastGain_ = 0;
};

}  // namespace tumble
