#include "engine/anim/pose.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/keyframes.h"

namespace tumble {

void blendPoses(const Pose& from, const Pose& to, float weight, Pose& out) {
    assert(from.size() == to.size() && "blendPoses: poses of different rigs; size both with the controller's bones");
    // A mismatch must not read past either pose in a release build: blend the common bones.
    const size_t n = std::min({from.rotations.size(), from.positions.size(), to.rotations.size(), to.positions.size()});
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        out.rotations[i] = slerpShortest(from.rotations[i], to.rotations[i], weight);
        out.positions[i] = glm::mix(from.positions[i], to.positions[i], weight);
    }
}

}  // namespace tumble
