#pragma once
#include <string>
#include <vector>

#include "game/stagefile/stage_def.h"

namespace tumble {

/// One way the player can move one base: its x or y (sliding bases, in the stage file's
/// coordinates: the tilted parent's for an angled base) or its z angle (turning bases).
struct PlacementAxis {
    enum class Kind { X, Y, Angle };
    size_t platformIndex = 0;
    Kind kind = Kind::X;
    float lo = 0, hi = 0;  ///< the range a drag can reach; for an angle, a half turn (a bar repeats after it)

    bool wraps() const { return kind == Kind::Angle; }
};

/// Every axis of every base the player can move, in platform order (x before y). A sliding
/// base's range is its limits; on a mirrored stage its x range is the mirror image of its x
/// limits instead, since the stage shows the base at -x and clamps it to the world limits.
/// A base whose limits are all zero (no clamping) ranges over the visible room.
std::vector<PlacementAxis> placementAxes(const StageDef& def);

/// The solution steps that leave every base at `point` (one number per axis, each in [0, 1]
/// across the axis's range), rounded as a stage file stores them (positions to 0.01, angles
/// to 0.5 degrees) and kept within the range; locked coordinates stay exactly as the file has them.
std::vector<SolutionStep> placementSteps(const StageDef& def, const std::vector<PlacementAxis>& axes,
                                         const std::vector<double>& point);

/// "ramp x" / "flipper angle", for reports.
std::string axisName(const StageDef& def, const PlacementAxis& axis);

/// The steps as the stage file's "solution" array, on one line:
/// [{"platform": "ramp", "position": [-0.15, 1.3]}].
std::string solutionJson(const std::vector<SolutionStep>& steps);

}  // namespace tumble
