#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tumble {

/// Flushes files to the disk on a thread of its own, so that the caller never waits for the
/// disk: a sync can take hundreds of milliseconds on a busy or slow one. request() returns at
/// once; requests for a file that wait together are done by one sync. Failed syncs are
/// dropped (what they would flush is already in the system's cache). The destructor does the
/// requests still waiting before it returns. In the browser build, with no threads and an
/// in-memory file system, a request is done at once.
class BackgroundFileSync {
public:
    /// Flushes the file at `path`; false when it could not.
    using SyncFn = std::function<bool(const std::string& path)>;

    /// `sync` empty: syncFile.
    explicit BackgroundFileSync(SyncFn sync = {});
    ~BackgroundFileSync();
    BackgroundFileSync(const BackgroundFileSync&) = delete;
    BackgroundFileSync& operator=(const BackgroundFileSync&) = delete;

    void request(const std::string& path);
    /// Waits until every request made so far is done.
    void wait();

    /// Opens `path`, fdatasyncs it and closes it; a missing file is nothing to flush (true).
    static bool syncFile(const std::string& path);

private:
    void run();

    SyncFn sync_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace tumble
