// Component's timed-sequence and delayed-call methods, served by the world's scheduler.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sched/scheduler.h"

namespace tumble {

// Runs the task up to its first wait before returning; an empty task or an inactive game object
// gives an empty handle.
Coroutine Component::startCoroutine(Task task) { return world().scheduler().start(*this, std::move(task)); }

void Component::stopCoroutine(const Coroutine& c) { world().scheduler().stop(c); }

void Component::stopAllCoroutines() { world().scheduler().stopAllCoroutines(*this); }

void Component::invoke(std::string name, std::function<void()> fn, float seconds) {
    world().scheduler().after(seconds, std::move(fn), this, std::move(name));
}

// `rate` becomes the timer's repeat: 2 and 0.5 make calls due after 2, 2.5 and 3 seconds, while a
// rate of zero or less gives a single call.
void Component::invokeRepeating(std::string name, std::function<void()> fn, float seconds, float rate) {
    world().scheduler().after(seconds, std::move(fn), this, std::move(name), rate);
}

// Names need not be unique: this cancels every call of that name on this component.
void Component::cancelInvoke(std::string_view name) { world().scheduler().cancelNamed(*this, name); }

void Component::cancelInvoke() { world().scheduler().cancelAll(*this); }

bool Component::isInvoking(std::string_view name) const { return world().scheduler().isPending(*this, name); }

}  // namespace tumble
