#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <httplib.h>

extern char** environ;

namespace tumble::test {

/// The real tools/adserver, started on a free loopback port for one test and stopped
/// (SIGTERM, then waited for) when this goes.
class AdServerProcess {
public:
    explicit AdServerProcess(std::vector<std::string> extraArgs = {}) {
        std::vector<std::string> args{std::string(TUMBLE_BINARY_DIR) + "/adserver", "--port", "0"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // "adserver listening on http://127.0.0.1:PORT"
        FILE* out = fdopen(fds[0], "r");
        char line[256] = {0};
        if (out && std::fgets(line, sizeof line, out)) {
            std::string s(line);
            const auto at = s.find("http://");
            if (at != std::string::npos) url_ = s.substr(at, s.find_first_of("\r\n", at) - at);
        }
        if (out) std::fclose(out);
    }
    ~AdServerProcess() { stop(); }
    AdServerProcess(const AdServerProcess&) = delete;
    AdServerProcess& operator=(const AdServerProcess&) = delete;

    /// "http://127.0.0.1:PORT", or empty when the server did not start.
    const std::string& url() const { return url_; }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    /// Switches the server's fault injection (none, nofill, slow, error, drop).
    bool setFault(const std::string& mode, int slowMs = 1500) const {
        httplib::Client c(url_);
        auto res = c.Post(("/v1/fault?mode=" + mode + "&slow_ms=" + std::to_string(slowMs)).c_str());
        return res && res->status == 204;
    }
    /// One figure of GET /v1/stats ("requests", "impressions"...), or -1.
    long stat(const std::string& name) const {
        httplib::Client c(url_);
        auto res = c.Get("/v1/stats");
        if (!res || res->status != 200) return -1;
        const auto key = "\"" + name + "\":";
        const auto at = res->body.find(key);
        return at == std::string::npos ? -1 : std::stol(res->body.substr(at + key.size()));
    }

private:
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace tumble::test
