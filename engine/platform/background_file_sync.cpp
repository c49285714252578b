/*
 * Flushes files to disk on a worker thread, so that request() need not wait for the disk. Paths
 * queue under mutex_, and run() syncs them one at a time with the lock released. Under Emscripten
 * there is no thread and request() syncs at once.
 */
#include "engine/platform/background_file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tumble {

bool BackgroundFileSync::syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file has nothing to flush and counts as success.
    if (fd < 0) return errno == ENOENT;
    int rc;
    while ((rc = ::fdatasync(fd)) != 0 && errno == EINTR) {
    }
    ::close(fd);
    return rc == 0;
}

BackgroundFileSync::BackgroundFileSync(SyncFn sync) : sync_(sync ? std::move(sync) : SyncFn(&syncFile)) {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this] { run(); });
#endif
}

BackgroundFileSync::~BackgroundFileSync() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker empties the queue before it returns, so join waits for pending syncs.
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileSync::request(const std::string& path) {
#ifdef __EMSCRIPTEN__
    sync_(path);
    return;
#endif
    {
        // A path being synced has already left the queue, so a request made meanwhile is queued
        // again.
        std::lock_guard lock(mutex_);
        // One sync after the latest write covers every write before it.
        if (std::find(waiting_.begin(), waiting_.end(), path) != waiting_.end()) return;
        waiting_.push_back(path);
    }
    wake_.notify_one();
}

void BackgroundFileSync::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundFileSync::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nothing left to do
        std::string path = std::move(waiting_.front());
        waiting_.pop_front();
        // Set before unlocking, or wait() could see an empty queue during the last sync.
        busy_ = true;
        lock.unlock();
        sync_(path);
        lock.lock();
        busy_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
}

}  // namespace tumble
