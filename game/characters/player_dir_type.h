#pragma once
#include <cstdint>

namespace tumble {

/// The four facings of the character as the camera sees them.
enum class PlayerDirType : std::int32_t {
    Front = 0,  ///< faces the camera (yaw 180)
    Back = 1,   ///< faces into the stage, toward the door (yaw 0)
    Right = 2,  ///< yaw 90
    Left = 3,   ///< yaw 270
};

}  // namespace tumble
