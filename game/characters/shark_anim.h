#pragma once
#include <cstdint>

namespace tumble {

/// The shark's two animation states. SharkCtrl drives its animator by parameter names
/// ("swimming", "attack"); nothing takes or stores one of these.
enum class SharkAnim : std::int32_t {
    swim = 0,
    attack = 1,
};

}  // namespace tumble
