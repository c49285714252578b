#pragma once
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/observer_list.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "engine/rx/world_clock.h"

namespace tumble {
class World;
}

namespace tumble::rx {

namespace detail {

template <class T>
using Next = std::function<void(const T&)>;
/// Attaches one subscriber's `next` to a source and registers on the state how to detach.
template <class T>
using Connect = std::function<void(const StatePtr&, Next<T>)>;

/// Calls `fn` with the value, or with nothing when `fn` takes nothing and the stream is a
/// Unit stream (frames, clicks): `everyUpdate(*this).subscribe([this] { ... })`.
template <class T, class F>
decltype(auto) callWith(F& fn, const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return fn(value);
    } else {
        static_assert(std::is_same_v<T, Unit> && std::is_invocable_v<F&>,
                      "the function must take the stream's value as const T& (or nothing, on a Unit stream)");
        return fn();
    }
}

template <class T, class F>
using CallResult = std::decay_t<decltype(callWith<T>(std::declval<F&>(), std::declval<const T&>()))>;

template <class T>
class ShareCore;

}  // namespace detail

/// A push-based (hot) stream of values of T. Sources (Subject, everyUpdate, timers) push
/// values as they happen; a subscriber sees only values pushed after it subscribed. An
/// Observable is a cheap, copyable description: operators return new streams and each
/// subscribe runs the chain once for that subscriber (use share() to run it once for all).
/// Streams never call handlers with a disposed subscription.
template <class T>
class Observable {
public:
    using value_type = T;

    /// An empty stream: assign it before subscribing.
    Observable() = default;
    /// A stream over a source. For each subscriber `connect(state, next)` attaches `next`
    /// to the source and registers on `state` (onDispose) how to detach; the source may end
    /// the subscription itself with state->dispose().
    explicit Observable(detail::Connect<T> connect)
        : connect_(std::make_shared<const detail::Connect<T>>(std::move(connect))) {}

    bool valid() const { return connect_ != nullptr; }

    /// Calls `onNext(value)` (or `onNext()` on a Unit stream) for every value from now on,
    /// until the returned subscription is disposed or the stream ends.
    template <class F>
    Subscription subscribe(F onNext) const {
        auto state = std::make_shared<detail::SubscriptionState>();
        // The last guard: whatever ran upstream in this pass, a disposed handler is not called.
        connect(state, [onNext = std::move(onNext), state](const T& value) mutable {
            if (!state->disposed()) detail::callWith<T>(onNext, value);
        });
        return Subscription(state);
    }

    /// The values for which `pred(value)` holds.
    template <class P>
    Observable<T> where(P pred) const {
        return Observable<T>([up = *this, pred](const detail::StatePtr& state, detail::Next<T> next) {
            up.connect(state, [pred, next = std::move(next)](const T& value) mutable {
                if (detail::callWith<T>(pred, value)) next(value);
            });
        });
    }

    /// Each value mapped through `fn`.
    template <class F>
    Observable<detail::CallResult<T, F>> select(F fn) const {
        using U = detail::CallResult<T, F>;
        static_assert(!std::is_void_v<U>, "select needs a function that returns the new value");
        return Observable<U>([up = *this, fn](const detail::StatePtr& state, detail::Next<U> next) {
            up.connect(state, [fn, next = std::move(next)](const T& value) mutable {
                next(detail::callWith<T>(fn, value));
            });
        });
    }

    /// The first `count` values; the subscription then ends by itself.
    Observable<T> take(int count) const {
        assert(count >= 0 && "take needs a count of zero or more");
        return Observable<T>([up = *this, count](const detail::StatePtr& state, detail::Next<T> next) {
            if (count == 0) {
                state->dispose();
                return;
            }
            // Shared, not captured by value: a source may call a copy of the handler.
            auto left = std::make_shared<int>(count);
            up.connect(state, [left, state, next = std::move(next)](const T& value) {
                if (*left == 0) return;  // a re-entrant value after the last one
                --*left;
                next(value);
                if (*left == 0) state->dispose();
            });
        });
    }
    Observable<T> first() const { return take(1); }

    /// A value passes when none has passed in the last `milliseconds` of `clockSeconds`;
    /// the others are dropped. A value at exactly the end of the window passes. Each
    /// subscriber has its own window.
    Observable<T> throttleFirst(double milliseconds, std::function<double()> clockSeconds) const {
        assert(clockSeconds && "throttleFirst needs a clock: pass the World or a function returning seconds");
        const double window = milliseconds / 1000.0;
        return Observable<T>([up = *this, window, clock = std::move(clockSeconds)](const detail::StatePtr& state,
                                                                                   detail::Next<T> next) {
            auto passedAt = std::make_shared<std::optional<double>>();
            up.connect(state, [window, clock, passedAt, next = std::move(next)](const T& value) {
                const double now = clock();
                // Frame times are sums of float deltas: within a microsecond counts as the window's end.
                if (*passedAt && now < **passedAt + window - 1e-6) return;
                *passedAt = now;
                next(value);
            });
        });
    }
    /// As above, on the world's scaled clock (World::time().time()).
    Observable<T> throttleFirst(double milliseconds, const World& world) const {
        return throttleFirst(milliseconds, worldClock(world));
    }

    /// One upstream subscription shared by every subscriber of the returned stream, which
    /// are called in subscription order. The upstream is subscribed when the first
    /// subscriber arrives and disposed when the last one leaves (a later subscriber
    /// subscribes it again); when the upstream ends by itself, every subscriber ends.
    Observable<T> share() const {
        assert(connect_ && "share on an empty Observable");
        auto core = std::make_shared<detail::ShareCore<T>>(*this);
        return Observable<T>([core](const detail::StatePtr& state, detail::Next<T> next) {
            core->add(state, std::move(next));
        });
    }

private:
    template <class U>
    friend class detail::ShareCore;

    void connect(const detail::StatePtr& state, detail::Next<T> next) const {
        assert(connect_ && "subscribe on an empty Observable: assign it from a Subject, everyUpdate or a timer first");
        if (!state->disposed()) (*connect_)(state, std::move(next));
    }

    std::shared_ptr<const detail::Connect<T>> connect_;
};

namespace detail {

/// The state behind share(): the downstream subscribers and the one upstream connection.
template <class T>
class ShareCore : public std::enable_shared_from_this<ShareCore<T>> {
public:
    explicit ShareCore(Observable<T> upstream) : upstream_(std::move(upstream)) {}

    void add(const StatePtr& state, Next<T> next) {
        observers_.add(state, std::move(next));
        std::weak_ptr<ShareCore> weak = this->weak_from_this();
        state->onDispose([weak] {
            if (auto core = weak.lock()) core->downstreamEnded();
        });
        if (!connection_ && !state->disposed()) connectUpstream();
    }

private:
    void connectUpstream() {
        auto conn = std::make_shared<SubscriptionState>();
        connection_ = conn;
        std::weak_ptr<ShareCore> weak = this->weak_from_this();
        conn->onDispose([weak] {
            if (auto core = weak.lock()) core->upstreamEnded();
        });
        // The source holds the core while connected, so subscribers outlive the Observable.
        upstream_.connect(conn, [self = this->shared_from_this()](const T& value) { self->observers_.emit(value); });
    }

    void downstreamEnded() {
        observers_.compact();
        if (connection_ && !observers_.hasLive()) {
            auto conn = std::move(connection_);
            connection_.reset();
            conn->dispose();
        }
    }

    // The upstream finished (or we let go of it): nothing more will come to anyone.
    void upstreamEnded() {
        connection_.reset();
        observers_.disposeAll();
    }

    Observable<T> upstream_;
    ObserverList<T> observers_;
    StatePtr connection_;
};

}  // namespace detail

}  // namespace tumble::rx
