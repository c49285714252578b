/*
 * Runs a batch of jobs in child processes and gathers the strings they return. runForked keeps a
 * table from process id to job number and pipe end; its reapOne waits for a child to end, reads
 * that child's pipe and fills the job's slot in the results. A pipe is read only after its child
 * has exited, so a result must fit in the pipe whole, which is what kMaxResult is for.
 */
#include "engine/platform/forked_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace tumble {

namespace {

void writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// End of file comes only when no process holds the pipe's write end: the child's copy goes when it
// exits, and the parent closes its own right after the fork.
std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

constexpr size_t kMaxResult = 64 * 1024;

struct Running {
    int job;
    int readFd;
    std::string data;
};

}  // namespace

std::vector<ForkedResult> runForked(int count, int workers, const std::function<void(int)>& beforeFork,
                                    const std::function<std::string(int)>& job) {
    // A negative count would convert to a huge size, so it gives an empty list instead.
    std::vector<ForkedResult> results(count > 0 ? count : 0);
    if (workers < 1) workers = 1;
    std::map<pid_t, Running> running;

    // A child's result is read once it has exited; it fits in the pipe, so the child never
    // waits for the parent.
    auto reapOne = [&]() {
        int status = 0;
        pid_t pid;
        do pid = ::waitpid(-1, &status, 0);
        while (pid < 0 && errno == EINTR);
        if (pid < 0) {
            // No children left that we know of: mark the rest lost.
            for (auto& [p, r] : running) {
                results[r.job].error = "the job's process was lost";
                ::close(r.readFd);
            }
            running.clear();
            return;
        }
        auto it = running.find(pid);
        if (it == running.end()) return;
        Running& r = it->second;
        r.data += readAll(r.readFd);
        ::close(r.readFd);
        ForkedResult& out = results[r.job];
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            out.ok = true;
            out.data = std::move(r.data);
        } else if (WIFSIGNALED(status)) {
            out.error = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        } else {
            out.error = WEXITSTATUS(status) == 3 ? "its result was larger than 64 KiB"
                                                 : "exited with status " + std::to_string(WEXITSTATUS(status));
        }
        running.erase(it);
    };

    for (int i = 0; i < count; ++i) {
        while (static_cast<int>(running.size()) >= workers) reapOne();
        if (beforeFork) beforeFork(i);
        int fds[2];
        if (::pipe(fds) != 0) {
            results[i].error = std::string("cannot make a pipe: ") + std::strerror(errno);
            continue;
        }
        // Text still in the stdio buffers would be copied into the child and printed a second time
        // when the child flushes them.
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t pid = ::fork();
        if (pid < 0) {
            results[i].error = std::string("cannot fork: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            continue;
        }
        if (pid == 0) {
            ::close(fds[0]);
            std::string data = job(i);
            // Status 3 is the sign reapOne turns into the 64 KiB message; nothing is written to
            // the pipe in that case.
            if (data.size() > kMaxResult) ::_exit(3);
            writeAll(fds[1], data);
            ::close(fds[1]);
            // _exit does not flush stdio, so what the job printed would be lost without this.
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(0);
        }
        ::close(fds[1]);
        running.emplace(pid, Running{i, fds[0], {}});
    }
    while (!running.empty()) reapOne();
    return results;
}

int defaultWorkerCount() {
    if (const char* env = std::getenv("TUMBLE_JOBS")) {
        // atoi gives 0 for text that is not a number, so such a value falls through to the
        // processor count.
        int n = std::atoi(env);
        if (n > 0) return n;
    }
    unsigned n = std::thread::hardware_concurrency();
    return n ? static_cast<int>(n) : 1;
}

}  // namespace tumble
