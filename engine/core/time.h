#pragma once
#include <cstdint>

namespace tumble {

/// The world's clock, read by components. Frame values are set at the start of each frame;
/// inside a fixed step deltaTime() reads the fixed step, as physics code expects.
class Time {
public:
    /// Seconds of scaled time since the world started, at the start of this frame.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Scaled duration of this frame (the fixed step inside fixedUpdate).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    /// Frames begun since the world started; the first frame is 1.
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    bool inFixedStep() const { return inFixedStep_; }

    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    /// A frame longer than this is cut to it, so that a stall does not run a burst of steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

private:
    friend class World;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace tumble
