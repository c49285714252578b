#include "engine/rx/subscription.h"

#include "engine/core/component.h"

namespace tumble::rx {

namespace detail {

void SubscriptionState::onDispose(std::function<void()> fn) {
    if (disposed_)
        fn();
    else
        teardowns_.push_back(std::move(fn));
}

void SubscriptionState::dispose() {
    if (disposed_) return;
    // A teardown may drop the source's handler, which may hold the last reference to us.
    auto self = shared_from_this();
    disposed_ = true;
    auto teardowns = std::move(teardowns_);
    teardowns_.clear();
    for (auto& fn : teardowns) fn();
}

}  // namespace detail

void Subscription::dispose() const {
    if (state_) state_->dispose();
}

Subscription Subscription::addTo(Component& owner) const {
    if (state_ && !state_->disposed()) {
        // Weak: a subscription that ends first is freed, not kept until the component dies.
        owner.addCleanup([weak = std::weak_ptr<detail::SubscriptionState>(state_)] {
            if (auto s = weak.lock()) s->dispose();
        });
    }
    return *this;
}

}  // namespace tumble::rx
