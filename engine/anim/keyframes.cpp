#include "engine/anim/keyframes.h"

#include <algorithm>
#include <cassert>

namespace tumble {

namespace {
/// Index of the last key at or before `time` and the fraction of the way to the next one;
/// the fraction is 0 at or past the ends.
template <class Key>
std::pair<size_t, float> locate(std::span<const Key> keys, double time) {
    assert(!keys.empty() && "sampling an empty key track: an AnimationClip never holds one");
    if (time <= keys.front().time) return {0, 0.0f};
    if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const double span = keys[i + 1].time - keys[i].time;
    return {i, static_cast<float>((time - keys[i].time) / span)};
}
}  // namespace

quat slerpShortest(const quat& a, const quat& b, float t) {
    // glm::slerp already flips `b` onto a's hemisphere; close keys fall back to a plain mix,
    // which needs normalising.
    return glm::normalize(glm::slerp(a, b, t));
}

quat sampleRotation(std::span<const RotationKey> keys, double time) {
    auto [i, f] = locate(keys, time);
    if (f == 0.0f) return keys[i].value;
    return slerpShortest(keys[i].value, keys[i + 1].value, f);
}

vec3 samplePosition(std::span<const PositionKey> keys, double time) {
    auto [i, f] = locate(keys, time);
    if (f == 0.0f) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, f);
}

}  // namespace tumble
