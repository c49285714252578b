#include "engine/platform/random.h"

#include <algorithm>

namespace tumble {

// Seeding as in the PCG reference, so its published sequences check ours.
Random::Random(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Up to 2^32 - 1 wide, so it fits an unsigned 32-bit span without overflow.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Drop the lowest (2^32 mod span) raw values so every result is equally likely.
    uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do r = next();
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable exactly.
    return static_cast<float>(next() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) {
    float r = min + (max - min) * value();
    // Rounding may step one ulp past an end.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

glm::vec2 Random::insideUnitCircle() {
    // Rejection from the square keeps the density even; a random radius would crowd the centre.
    for (;;) {
        glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace tumble
