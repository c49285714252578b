#pragma once
#include <memory>

namespace tumble::rx::detail {

/// Tells a subscription's teardown whether its source still holds the handler, so that a
/// late dispose (after a timer fired, after the world ended) never calls into a dead
/// source. Capture holder() in the handler given to the source: once the source has
/// dropped every copy of it, held() reads false.
class SourceLink {
public:
    std::shared_ptr<const void> holder() const { return std::make_shared<const Holder>(alive_); }
    bool held() const { return *alive_; }

private:
    struct Holder {
        explicit Holder(std::shared_ptr<bool> a) : alive(std::move(a)) {}
        ~Holder() { *alive = false; }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        std::shared_ptr<bool> alive;
    };
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tumble::rx::detail
