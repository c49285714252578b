#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace tumble {

/// Holds the data folder for this process, so that a second copy of the game on the same
/// folder cannot overwrite the progress the first one saves. The lock is an advisory lock on
/// a file in the folder: the OS drops it when the process ends in any way, so a crashed or
/// killed copy leaves nothing behind that the next start has to clear.
class DataDirLock {
public:
    /// The file in the data folder the lock is taken on.
    static constexpr std::string_view kFileName = "tumble.lock";

    /// Takes the lock on the existing folder `dir` without waiting. Returns nullptr and sets
    /// `*error` (a message naming the folder and what to do) when another process holds it or
    /// the lock file cannot be opened.
    static std::unique_ptr<DataDirLock> acquire(const std::string& dir, std::string* error);

    ~DataDirLock();  ///< Releases the lock.
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace tumble
