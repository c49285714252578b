#pragma once
#include <string>

namespace tumble {

/// "{0} / {1}" filled with `count` and `of`: the progress counts of the skin buttons and
/// the unlock panel.
inline std::string progressCount(int count, int of) { return std::to_string(count) + " / " + std::to_string(of); }

}  // namespace tumble
