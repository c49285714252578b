#pragma once
#include <cassert>
#include <memory>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace tumble::rx {

/// A hot source fed by hand: a button's clicks, a collider's contacts. Subscribers are
/// called in subscription order. A handler may subscribe (called from the next value),
/// dispose any subscription (not called again, even later in the same pass), push another
/// value (delivered at once, nested) or destroy the subject's owner.
template <class T>
class Subject {
public:
    Subject() = default;
    /// Ends every subscription to this subject.
    ~Subject() {
        auto core = core_;  // a subscriber's teardown may run while we are emitting
        core->disposeAll();
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Pushes `value` to the current subscribers.
    void onNext(const T& value) {
        auto core = core_;  // a handler may destroy this subject
        core->emit(value);
    }

    /// The stream of pushed values. Subscribing after the subject is gone yields a
    /// subscription that is already disposed.
    Observable<T> asObservable() const {
        std::weak_ptr<Core> weak = core_;
        return Observable<T>([weak](const detail::StatePtr& state, detail::Next<T> next) {
            auto core = weak.lock();
            if (!core) {
                state->dispose();
                return;
            }
            core->add(state, std::move(next));
            state->onDispose([weak] {
                if (auto c = weak.lock()) c->compact();
            });
        });
    }

    bool hasObservers() const { return core_->hasLive(); }

private:
    using Core = detail::ObserverList<T>;
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace tumble::rx
