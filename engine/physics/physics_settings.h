#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tumble {

/// Tunables of a PhysicsWorld. Bad values are reported and replaced by the defaults below
/// (see validatedSettings).
struct PhysicsSettings {
    vec3 gravity{0, -9.81f, 0};
    /// Sequential-impulse iterations per step; ragdolls want 10 to 20. In [1, 100].
    int solverIterations = 10;
    /// A resting island of bodies is declared asleep after this long under its thresholds. > 0.
    float restSeconds = 0.4f;
    /// In an island of several bodies, the heaviest must stay under its own sleep threshold
    /// and every other body under this factor times its own: thin jointed limbs jitter with
    /// almost no energy. >= 1.
    float limbThresholdFactor = 10.0f;
    /// A touching pair ends when its closest points are farther apart than this (m), so
    /// that a resting contact does not flicker between begin and end. >= 0.
    float contactEndSlop = 0.01f;
};

/// `s` with every bad field replaced by its default; one message per replaced field is
/// appended to `problems`.
PhysicsSettings validatedSettings(const PhysicsSettings& s, std::vector<std::string>& problems);

}  // namespace tumble
