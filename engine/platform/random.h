#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace tumble {

/// A seedable random generator (PCG32, XSH-RR) with its own range arithmetic, so the same
/// seed gives the same numbers on every machine and library build; std:: distributions
/// differ between library versions.
class Random {
public:
    /// `stream` picks one of 2^63 independent sequences for the same seed.
    explicit Random(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);

    /// The next 32 raw bits.
    uint32_t next();
    /// An integer in [min, max), each equally likely; `min` when max <= min.
    int range(int min, int max);
    /// A float in [0, 1], both ends included.
    float value();
    /// A float between `min` and `max`, both included (either may be the larger).
    float range(float min, float max);
    /// A point uniformly distributed over the disc of radius 1, boundary included.
    glm::vec2 insideUnitCircle();

private:
    uint64_t state_ = 0;
    uint64_t increment_;
};

}  // namespace tumble
