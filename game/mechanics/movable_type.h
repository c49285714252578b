#pragma once
#include <cstdint>

namespace tumble {

/// What the player may do with a base (`PlatMovableCtrl::movableType`).
enum class MovableType : std::int32_t {
    None = -1,           ///< fixed: not pickable, both axes locked
    MoveVertical = 0,    ///< slides along y only (x locked); the value of an unset base
    MoveHorizontal = 1,  ///< slides along x only (y locked)
    Move = 2,            ///< slides freely in x and y
    Rotate = 3,          ///< turns about z in place
};

}  // namespace tumble
