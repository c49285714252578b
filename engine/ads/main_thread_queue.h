#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tumble::ads {

/// Hands work from the network threads to the game's main loop. post() may be called from
/// any thread; drain() runs on the main thread at one fixed point of the frame and calls,
/// in posting order, everything posted before it began (what those calls post waits for
/// the next drain, so a handler that starts a new load never runs its result re-entrantly).
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    /// Runs what is queued; returns how many ran.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;  // kept to reuse its storage
};

}  // namespace tumble::ads
