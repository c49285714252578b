#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace tumble {

/// A colour as it appears on screen (display components in [0, 1]) with an alpha for
/// blending. Lighting converts to linear light and back, so a colour picked here is the
/// colour an unlit surface shows and a fully lit one approaches.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    /// From 0xRRGGBB, as palettes and colour pickers write it.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    /// From four 0..255 channel values (a pixel).
    static constexpr Color bytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }

    vec4 toVec4() const { return {r, g, b, a}; }
    /// Linear-light RGB (gamma 2, as the shaders decode it), alpha unchanged.
    vec4 toLinear() const;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// Component-wise blend from `a` (t = 0) to `b` (t = 1).
inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace tumble
