/*
 * Squares the colour components for linear light: 0.5 becomes 0.25.
 */
#include "engine/render/color.h"

namespace tumble {

vec4 Color::toLinear() const {
    return {r * r, g * g, b * b, a};
}

}  // namespace tumble
