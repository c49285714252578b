#pragma once
#include "engine/platform/log.h"
#include "engine/platform/reachability.h"
#include "engine/platform/vibration.h"

// The device services of the browser build (emscripten only).
namespace tumble {

/// navigator.vibrate where the browser has it (phones); logs "vibrate <ms> ms" either way.
class BrowserVibration : public Vibration {
public:
    explicit BrowserVibration(Log& log) : log_(log) {}
    void vibrate(int64_t milliseconds) override;

private:
    Log& log_;
};

/// navigator.onLine, read at every call.
class BrowserReachability : public Reachability {
public:
    bool isReachable() override;
};

/// Copies the data folder to IndexedDB (web/storage.js), without waiting: copies asked for
/// while one runs are merged into one more after it. Does nothing when the browser refused
/// the storage at start.
void flushBrowserStorage();

}  // namespace tumble
