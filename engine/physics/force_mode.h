#pragma once

namespace tumble {

/// How Rigidbody::addForce reads its vector.
enum class ForceMode {
    Force,           ///< newtons, applied over the next step (mass matters)
    Acceleration,    ///< m/s^2, applied over the next step (mass ignored)
    Impulse,         ///< newton-seconds, at once (mass matters)
    VelocityChange,  ///< m/s, at once (mass ignored)
};

}  // namespace tumble
