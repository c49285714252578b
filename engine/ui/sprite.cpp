#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace tumble::ui {

UiRect Sprite::pixelRegion() const {
    if (region) return *region;
    if (!texture) return {};
    return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

UiRect Sprite::uvRegion() const {
    if (!texture) return {0, 0, 1, 1};
    UiRect px = pixelRegion();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A region 32 pixels wide at x = 64 in a 128-pixel texture gives u = 0.5 and a width of 0.25.
    return {px.x / w, px.y / h, px.width / w, px.height / h};
}

namespace {

// Signed distance from p to a rounded box centred at c (negative inside).
float roundedBoxDistance(vec2 p, vec2 c, vec2 half, float radius) {
    // Measures from the box shrunk by the radius; taking the radius off again at the end puts zero
    // on the rounded outline.
    vec2 q = glm::abs(p - c) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Gives an edge one pixel wide: distance 0 is half covered, -0.5 full and 0.5 empty.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Image paintShape(int size, float radius, float stroke) {
    Image img(size, size);
    std::vector<std::uint8_t>& px = img.rgba;
    const vec2 c(size * 0.5f);
    const vec2 half(size * 0.5f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            vec2 p(x + 0.5f, y + 0.5f);
            float a = coverage(roundedBoxDistance(p, c, half, radius));
            if (stroke > 0) {
                float inner = std::max(radius - stroke, 0.0f);
                a -= coverage(roundedBoxDistance(p, c, half - vec2(stroke), inner));
                a = std::max(a, 0.0f);
            }
            std::uint8_t* d = &px[(static_cast<size_t>(y) * size + x) * 4];
            d[0] = d[1] = d[2] = 255;
            d[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return img;
}

/// The shape's texture, painted when it is first drawn: a scene builds many panels that
/// stay closed for a long time, or for good in a headless run.
std::shared_ptr<Texture> shapeTexture(int size, float radius, float stroke) {
    auto tex = Texture::painted(size, size, [=] { return paintShape(size, radius, stroke); });
    tex->setFilter(Texture::Filter::Bilinear);  // no mipmaps: their averages would blur the corners
    return tex;
}

/// shapeTexture painted once per process for each shape: every panel and button of every
/// scene built shares it.
std::shared_ptr<Texture> sharedShapeTexture(int size, int radius, int stroke) {
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Texture>> painted;
    std::lock_guard lock(mutex);
    std::shared_ptr<Texture>& tex = painted[{size, radius, stroke}];
    if (!tex) tex = shapeTexture(size, static_cast<float>(radius), static_cast<float>(stroke));
    return tex;
}

}  // namespace

Sprite roundedRectSprite(int radius, int stroke) {
    radius = std::max(radius, 0);
    const int size = 2 * radius + 2;  // a 2-pixel solid middle stretches without bleeding
    Sprite s;
    s.texture = sharedShapeTexture(size, radius, std::max(stroke, 0));
    s.border = vec4(static_cast<float>(radius));
    return s;
}

Sprite circleSprite(int radius) {
    radius = std::max(radius, 1);
    Sprite s;
    s.texture = sharedShapeTexture(2 * radius, radius, 0);
    s.border = vec4(static_cast<float>(radius));
    return s;
}

}  // namespace tumble::ui
