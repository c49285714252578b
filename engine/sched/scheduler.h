#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/sched/task.h"

namespace tumble {

class Component;
class World;

/// Runs timed sequences (coroutines) and delayed calls once per frame, after update, on the
/// world's scaled clock. Sequences and calls that have an owner end with it.
class Scheduler {
public:
    using TimerId = std::uint64_t;

    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `task` for `owner`: it runs at once up to its first wait.
    Coroutine start(Component& owner, Task task);
    void stop(const Coroutine& c);
    void stopAllCoroutines(Component& owner);

    /// Calls `fn` once `seconds` of scaled time have passed (then every `repeat` seconds
    /// when repeat > 0). With an owner, the call is cancelled when the owner is destroyed.
    TimerId after(double seconds, std::function<void()> fn, Component* owner = nullptr, std::string name = {},
                  double repeat = 0);
    /// Calls `fn` after `frames` more frames.
    TimerId afterFrames(int frames, std::function<void()> fn, Component* owner = nullptr);
    void cancel(TimerId id);
    void cancelNamed(Component& owner, std::string_view name);
    void cancelAll(Component& owner);
    bool isPending(const Component& owner, std::string_view name) const;

    /// Called by the world once per frame.
    void resume();
    /// Called by the world when a component is destroyed.
    void ownerDestroyed(Component& owner);

    size_t runningCount() const;
    const World& world() const { return world_; }

private:
    struct Routine;
    struct Timer;
    TimerId addTimer(WakeCondition when, std::function<void()> fn, Component* owner, std::string name, double repeat);
    bool ready(const WakeCondition& w) const;
    void step(Routine& r);
    void sweep();

    World& world_;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::uint64_t lastId_ = 0;
    int resuming_ = 0;
};

}  // namespace tumble
