#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tumble::ads {

/// Background threads for a network: jobs run off the main thread, each no earlier than
/// its due time, earliest first. The destructor stops the threads after the jobs already
/// running; jobs not yet started are dropped, so their results never arrive.
/// In the browser build there are no threads: a job runs from the page's timer queue between
/// frames once its delay has passed, so it must not block there either.
class AdWorker {
public:
    using Clock = std::chrono::steady_clock;
    explicit AdWorker(int threads = 1);
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void post(std::function<void()> job, Clock::duration delay = {});
    /// Jobs queued or running (for tests and diagnostics).
    size_t busy() const;

private:
    struct Job {
        Clock::time_point due;
        unsigned long long order;
        std::function<void()> fn;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;  // a heap on (due, order)
    unsigned long long nextOrder_ = 0;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // timer jobs outliving us see it gone
};

}  // namespace tumble::ads
