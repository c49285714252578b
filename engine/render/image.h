#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/color.h"

namespace tumble {

/// RGBA8 pixels, rows top first (as image files and screenshots store them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    /// Pixel at column x, row y counted from the top.
    Color pixel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Color::bytes(p[0], p[1], p[2], p[3]);
    }
    void setPixel(int x, int y, const Color& c);
};

}  // namespace tumble
