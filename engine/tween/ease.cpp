/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace tumble {

double evaluate(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            // Equals 1 - (1 - x)², so halfway through, 0.5 gives 0.75.
            return x * (2 - x);
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic: {
            double u = 1 - x;
            return 1 - u * u * u;
        }
        // Written as (1 - cos) / 2 so that 0 maps to +0, not -0.
        case Ease::InOutSine:
            return (1 - std::cos(std::numbers::pi * x)) / 2;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return x;
}

}  // namespace tumble
