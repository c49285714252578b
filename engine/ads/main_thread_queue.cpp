/*
 * drain() swaps the queued calls out under the lock and runs them with it released, so a call may
 * itself post() without deadlock.
 */
#include "engine/ads/main_thread_queue.h"

namespace tumble::ads {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return 0;
        running_.swap(queued_);
    }
    const size_t n = running_.size();
    for (auto& fn : running_) fn();
    running_.clear();
    return n;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace tumble::ads
