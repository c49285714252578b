#pragma once

namespace tumble::rx {

/// The value of a stream that only signals that something happened (a frame, a click).
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace tumble::rx
