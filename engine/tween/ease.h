#pragma once

namespace tumble {

/// Shape of a tween's progress over one play of its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  ///< the default: fast start, gentle arrival
    InCubic,
    OutCubic,
    InOutSine,
};

/// The eased progress for a linear progress `x` in [0, 1]. Every ease maps 0 to exactly 0
/// and 1 to exactly 1.
double evaluate(Ease ease, double x);

}  // namespace tumble
