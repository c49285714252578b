#pragma once
#include <vector>

#include "engine/core/math.h"

namespace tumble {

/// Local rotations and positions of a controller's bones, one entry per bone in the
/// controller's bone order (AnimatorController::bones). Entries of channels no clip of the
/// controller animates are carried along but never written to a bone.
struct Pose {
    std::vector<quat> rotations;
    std::vector<vec3> positions;

    size_t size() const { return rotations.size(); }
    void resize(size_t bones) {
        rotations.resize(bones, identityRotation());
        positions.resize(bones, vec3(0));
    }
};

/// `out` = `from` blended towards `to` by `weight` in [0, 1]: each rotation slerped the
/// short way round, each position interpolated linearly. All three poses have one size;
/// `out` may be either input.
void blendPoses(const Pose& from, const Pose& to, float weight, Pose& out);

}  // namespace tumble
