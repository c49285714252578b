#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tumble {

/// An ordered list of handlers. Handlers run in connection order; a handler added while the
/// signal is being emitted runs from the next emission, one removed stops at once.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id connect(std::function<void(Args...)> fn) {
        Id id = ++lastId_;
        slots_->push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }
    void disconnect(Id id) {
        for (auto& s : *slots_)
            if (s.id == id) s.fn.reset();
        if (emitting_ == 0) compact();
    }
    void emit(Args... args) {
        ++emitting_;
        auto slots = slots_;  // keep the list alive if a handler destroys the owner's state
        size_t n = slots->size();
        for (size_t i = 0; i < n; ++i) {
            auto fn = (*slots)[i].fn;
            if (fn) (*fn)(args...);
        }
        if (--emitting_ == 0) compact();
    }
    bool empty() const {
        for (auto& s : *slots_)
            if (s.fn) return false;
        return true;
    }

private:
    struct Slot {
        Id id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    void compact() { std::erase_if(*slots_, [](const Slot& s) { return !s.fn; }); }

    std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
    Id lastId_ = 0;
    int emitting_ = 0;
};

}  // namespace tumble
