/*
 * Runs posted jobs at their due time. In the threaded build post() puts a job on a heap under the
 * mutex, and each thread sleeps in run() until the front job is due, then runs it unlocked; in the
 * browser build each job becomes a page timer instead. Destruction drops jobs not yet started:
 * threads see stopping_, timers see alive_ expired.
 */
#include "engine/ads/ad_worker.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tumble::ads {

namespace {
// std heaps keep the largest on top: the latest due is "smallest" here.
bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
struct TimerJob {
    std::weak_ptr<int> alive;
    std::function<void()> fn;
    std::function<void()> done;
};

void runTimerJob(void* arg) {
    std::unique_ptr<TimerJob> job(static_cast<TimerJob*>(arg));
    if (job->alive.expired()) return;  // the worker went first: drop the job
    job->fn();
    // Tested again because fn() may have destroyed the worker, and done() writes to its running_.
    if (!job->alive.expired()) job->done();
}
}  // namespace
#endif

AdWorker::AdWorker(int threads) {
#ifdef __EMSCRIPTEN__
    (void)threads;  // the browser build has no threads; post() uses the page's timers
#else
    for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { run(); });
#endif
}

AdWorker::~AdWorker() {
    alive_.reset();
    {
        // Setting the flag under the mutex keeps a thread that has just tested it from going to
        // sleep after the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void AdWorker::post(std::function<void()> job, Clock::duration delay) {
#ifdef __EMSCRIPTEN__
    // Timers are not in jobs_, so in this build running_ counts waiting jobs as well.
    ++running_;
    auto* timer = new TimerJob{alive_, std::move(job), [this] { --running_; }};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(delay).count();
    emscripten_async_call(runTimerJob, timer, static_cast<int>(std::max<long long>(ms, 0)));
    return;
#endif
    {
        std::lock_guard lock(mutex_);
        // The counter breaks ties: jobs with the same due time start in the order they were
        // posted.
        jobs_.push_back({Clock::now() + delay, nextOrder_++, std::move(job)});
        std::push_heap(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return later(a, b); });
    }
    wake_.notify_one();
}

size_t AdWorker::busy() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = jobs_.front().due;
        if (Clock::now() < due) {
            // A stop or a new job can end this wait early, so the loop reads the front again: a
            // job due in 1 s overtakes one due in 5 s.
            wake_.wait_until(lock, due);
            continue;
        }
        std::pop_heap(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return later(a, b); });
        Job job = std::move(jobs_.back());
        jobs_.pop_back();
        ++running_;
        lock.unlock();
        job.fn();
        job.fn = nullptr;  // release what it captured before taking the lock again
        lock.lock();
        --running_;
    }
}

}  // namespace tumble::ads
