#pragma once
#include <cmath>

#include "engine/core/world.h"

namespace tumble {

/// Drives a world on a virtual clock: each frame lasts exactly `frameTime` seconds.
/// Tests, tools and benchmarks run the real frame loop this way, with no window.
class FrameDriver {
public:
    explicit FrameDriver(World& world, float frameTime = 1.0f / 60.0f) : world_(world), frameTime_(frameTime) {}

    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

    /// Runs `frames` frames.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.frame(frameTime_);
    }
    /// Whole frames in `seconds` (rounded to the nearest frame).
    int framesIn(double seconds) const { return static_cast<int>(std::lround(seconds / frameTime_)); }
    /// Runs framesIn(seconds) frames.
    void simulate(double seconds) { step(framesIn(seconds)); }

private:
    World& world_;
    float frameTime_;
};

}  // namespace tumble
