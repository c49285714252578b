#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tumble {

/// What one job sent back from its process.
struct ForkedResult {
    bool ok = false;     ///< the job ran to its end and returned `data`
    std::string data;    ///< what the job returned
    std::string error;   ///< when not ok: how the process ended ("killed by signal 11", ...)
};

/// Runs jobs 0..count-1, each in a child process forked from this one when its turn comes,
/// at most `workers` at a time (at least 1). `beforeFork(i)` runs here, in the parent, just
/// before job i is forked, so a child starts from whatever state the parent holds then;
/// `job(i)` runs in the child, which returns its string (at most 64 KiB, what a pipe holds)
/// through a pipe and exits without running this process's exit handlers. Results are in job order whatever order the
/// children finish in, so a deterministic job gives the same answer for any `workers`.
/// POSIX only; the parent must hold no running threads of its own.
std::vector<ForkedResult> runForked(int count, int workers, const std::function<void(int)>& beforeFork,
                                    const std::function<std::string(int)>& job);

/// Worker processes to use by default: $TUMBLE_JOBS when set to a positive number, else the
/// processor count.
int defaultWorkerCount();

}  // namespace tumble
