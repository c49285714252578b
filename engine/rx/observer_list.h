#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/subscription.h"

namespace tumble::rx::detail {

/// The subscribers of a hot source (a Subject, a shared stream), called in subscription
/// order. A subscriber added during emission is first called on the next value; one
/// disposed during emission is not called again, even later in the same pass.
template <class T>
class ObserverList {
public:
    void add(StatePtr state, std::function<void(const T&)> fn) {
        if (state->disposed()) return;
        nodes_.push_back(std::make_shared<Node>(Node{std::move(state), std::move(fn)}));
    }

    void emit(const T& value) {
        Emitting guard{*this};
        const size_t n = nodes_.size();  // later subscribers start with the next value
        for (size_t i = 0; i < n; ++i) {
            // Hold the node: a handler may subscribe (reallocating nodes_) or dispose it.
            std::shared_ptr<Node> node = nodes_[i];
            if (!node->state->disposed()) node->fn(value);
        }
    }

    /// Drops disposed subscribers; deferred to the end of the emission in progress.
    void compact() {
        if (emitting_ > 0) return;
        std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return n->state->disposed(); });
    }

    bool hasLive() const {
        return std::any_of(nodes_.begin(), nodes_.end(),
                           [](const std::shared_ptr<Node>& n) { return !n->state->disposed(); });
    }

    /// Ends every subscription (the source is going away).
    void disposeAll() {
        auto nodes = nodes_;  // disposing compacts nodes_
        for (auto& n : nodes) n->state->dispose();
        compact();
    }

private:
    struct Node {
        StatePtr state;
        std::function<void(const T&)> fn;
    };
    struct Emitting {
        ObserverList& list;
        explicit Emitting(ObserverList& l) : list(l) { ++list.emitting_; }
        ~Emitting() {
            --list.emitting_;
            list.compact();
        }
        Emitting(const Emitting&) = delete;
        Emitting& operator=(const Emitting&) = delete;
    };

    std::vector<std::shared_ptr<Node>> nodes_;
    int emitting_ = 0;
};

}  // namespace tumble::rx::detail
