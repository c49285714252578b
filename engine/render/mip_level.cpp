/*
 * Halves an RGBA8 image with separable bilinear sampling in integer arithmetic. Source texels and
 * weights are worked out once per column and once per row, then shared by every output texel. Each
 * channel is blended along two source rows and then between them.
 */
#include "engine/render/mip_level.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tumble {

namespace {

/// Where a smaller level's texel centre falls in the larger one's: the two texels to blend
/// and the second one's weight in 256ths.
struct Tap {
    int first, second, weight;
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
        const float lo = std::floor(u);
        const int a = static_cast<int>(lo);
        out[static_cast<size_t>(i)] = {std::clamp(a, 0, from - 1), std::clamp(a + 1, 0, from - 1),
                                       static_cast<int>(std::lround((u - lo) * 256.0f))};
    }
    return out;
}

// Adding 128 rounds to nearest: 10 and 13 at weight 128 give 3072 >> 8 = 12. Byte inputs with
// weights from 0 to 256 stay within 0 to 255.
int blend(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

}  // namespace

std::vector<std::uint8_t> nextMipLevel(const std::vector<std::uint8_t>& rgba, int width, int height) {
    assert(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4);
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const std::vector<Tap> xs = taps(width, w), ys = taps(height, h);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    auto at = [&](int x, int y, int c) { return int{rgba[(static_cast<size_t>(y) * width + x) * 4 + c]}; };
    for (int y = 0; y < h; ++y) {
        const Tap& ty = ys[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            const Tap& tx = xs[static_cast<size_t>(x)];
            for (int c = 0; c < 4; ++c) {
                // Along the row first, then between the rows.
                const int top = blend(at(tx.first, ty.first, c), at(tx.second, ty.first, c), tx.weight);
                const int bottom = blend(at(tx.first, ty.second, c), at(tx.second, ty.second, c), tx.weight);
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(blend(top, bottom, ty.weight));
            }
        }
    }
    return out;
}

}  // namespace tumble
