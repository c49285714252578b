#include "engine/tween/punch.h"

#include <cmath>
#include <numbers>

namespace tumble {

double punchCurve(double x, int vibrato, float elasticity) {
    if (x <= 0 || x >= 1) return 0;
    // Each swing is one lobe of the sine; a whole number of lobes ends on zero.
    const double swing = std::sin(std::numbers::pi * vibrato * x);
    // Full strength up to the first peak, so the kick reaches the punch; then it decays.
    const double peak = 0.5 / vibrato;
    const double fade = x <= peak ? 1.0 : (1 - x) / (1 - peak);
    const double envelope = fade * fade;
    return envelope * (swing < 0 ? swing * elasticity : swing);
}

}  // namespace tumble
