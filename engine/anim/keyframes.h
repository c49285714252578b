#pragma once
#include <span>

#include "engine/core/math.h"

namespace tumble {

/// A bone's local rotation at a time (seconds from the start of the clip).
struct RotationKey {
    float time = 0;
    quat value = identityRotation();
};

/// A bone's local position at a time (seconds from the start of the clip).
struct PositionKey {
    float time = 0;
    vec3 value{0, 0, 0};
};

/// Spherical interpolation the short way round, normalised: `t` 0 gives `a`, 1 gives `b`
/// (possibly as -b, the same rotation).
quat slerpShortest(const quat& a, const quat& b, float t);

/// A track's value at `time`. Keys must be non-empty and in strictly increasing time (an
/// AnimationClip guarantees both). Before the first key the first value holds, after the
/// last the last one holds; between two keys rotations are slerped the short way round and
/// positions interpolated linearly.
quat sampleRotation(std::span<const RotationKey> keys, double time);
vec3 samplePosition(std::span<const PositionKey> keys, double time);

}  // namespace tumble
