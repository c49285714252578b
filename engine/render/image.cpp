/*
 * Writes one colour into an image's bytes, clamping each channel to 0..1 and rounding, so 0.5 is
 * stored as 128.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

namespace tumble {

void Image::setPixel(int x, int y, const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

}  // namespace tumble
