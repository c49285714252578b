#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace tumble {
class Component;
}

namespace tumble::rx {

namespace detail {

/// The shared end of one subscription. The source that delivers values holds it (with the
/// handler) and checks it before every call; the Subscription handle and the operators in
/// between hold it to end it. Always owned by a shared_ptr.
class SubscriptionState : public std::enable_shared_from_this<SubscriptionState> {
public:
    bool disposed() const { return disposed_; }
    /// Runs `fn` when the subscription ends, in registration order; at once if it has.
    void onDispose(std::function<void()> fn);
    /// Ends the subscription: no handler call after this returns. Idempotent.
    void dispose();

private:
    bool disposed_ = false;
    std::vector<std::function<void()>> teardowns_;
};

using StatePtr = std::shared_ptr<SubscriptionState>;

}  // namespace detail

/// A handle to a running subscription. Copies refer to the same subscription. Dropping
/// the handle does not end it: the stream keeps it alive until it is disposed, its
/// component ends (addTo, everyUpdate) or the stream finishes (take, first, timer, a
/// destroyed Subject).
class Subscription {
public:
    /// A handle to nothing; reads as disposed.
    Subscription() = default;
    explicit Subscription(detail::StatePtr state) : state_(std::move(state)) {}

    /// Ends the subscription. Safe at any time, also from inside a handler of the same
    /// stream during emission: no handler of this subscription runs afterwards.
    void dispose() const;
    bool isDisposed() const { return !state_ || state_->disposed(); }

    /// Ties the subscription to `owner`: it is disposed when the component is destroyed.
    /// Returns the same subscription, so `stream.subscribe(fn).addTo(*this)` reads as a line.
    Subscription addTo(Component& owner) const;

private:
    detail::StatePtr state_;
};

}  // namespace tumble::rx
