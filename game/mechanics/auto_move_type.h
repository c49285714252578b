#pragma once
#include <cstdint>

namespace tumble {

/// The pattern a self-moving platform follows (`PlatAutoMoveCtrl::autoMoveType`).
enum class AutoMoveType : std::int32_t {
    MoveVertical = 0,    ///< up and down through the rest position, by world y
    MoveHorizontal = 1,  ///< right and left through the rest position, by world x
    MoveSlash = 2,       ///< along the rising diagonal, in local coordinates
    MoveBackSlash = 3,   ///< along the falling diagonal, in local coordinates
    Rotate = 4,          ///< turns continuously about the world z axis
};

}  // namespace tumble
