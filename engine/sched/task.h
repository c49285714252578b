#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tumble {

class Scheduler;

/// What a suspended timed sequence waits for; checked once per frame by the scheduler.
struct WakeCondition {
    enum class Kind { Now, Seconds, Frames, Predicate } kind = Kind::Now;
    double atTime = 0;
    std::int64_t atFrame = 0;
    std::function<bool()> predicate;
};

/// A timed sequence written as a C++20 coroutine. Return it from a function that uses
/// co_await wait(...), waitFrames(...), until(...) or a tween, and hand it to
/// Component::startCoroutine, which owns it from then on.
class Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WakeCondition wake;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }
    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

private:
    Handle h_;
};

/// Awaitable that parks the coroutine until its condition holds.
struct WakeAwaiter {
    WakeCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Resume on the first frame on which `seconds` of scaled time have passed.
WakeAwaiter wait(double seconds);
/// Resume after `frames` more frames.
WakeAwaiter waitFrames(int frames);
/// Resume on the first frame on which `predicate` holds (checked once per frame).
WakeAwaiter until(std::function<bool()> predicate);

/// Handle to a running timed sequence; reads not running once it ended or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    bool running() const { return state_ && !*state_; }
    std::uint64_t id() const { return id_; }

private:
    friend class Scheduler;
    Coroutine(std::uint64_t id, std::shared_ptr<bool> ended) : id_(id), state_(std::move(ended)) {}
    std::uint64_t id_ = 0;
    std::shared_ptr<bool> state_;
};

}  // namespace tumble
