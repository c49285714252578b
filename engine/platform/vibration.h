#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/log.h"

namespace tumble {

/// Haptic feedback: a phone's vibration motor, a game controller's rumble.
class Vibration {
public:
    virtual ~Vibration() = default;
    /// Vibrates for `milliseconds` (>= 0), replacing any vibration still running.
    virtual void vibrate(int64_t milliseconds) = 0;
};

/// On the desktop: logs "vibrate <ms> ms" and rumbles the first connected game controller.
/// Does nothing more when SDL's game-controller subsystem is not initialised or no controller
/// is connected; it never initialises SDL itself. `log` must outlive the object.
class DesktopVibration : public Vibration {
public:
    explicit DesktopVibration(Log& log) : log_(log) {}
    ~DesktopVibration() override;
    DesktopVibration(const DesktopVibration&) = delete;
    DesktopVibration& operator=(const DesktopVibration&) = delete;

    void vibrate(int64_t milliseconds) override;

private:
    Log& log_;
    // The controller we opened, by instance id rather than pointer: SDL frees controllers
    // when its subsystem quits, and an id cannot dangle.
    int32_t controllerId_ = -1;
};

/// Remembers every call, for tests.
class RecordingVibration : public Vibration {
public:
    void vibrate(int64_t milliseconds) override { calls_.push_back(milliseconds); }
    const std::vector<int64_t>& calls() const { return calls_; }

private:
    std::vector<int64_t> calls_;
};

}  // namespace tumble
