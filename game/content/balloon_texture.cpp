#include "game/content/balloon_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace tumble {

namespace {

constexpr int kWidth = 128, kHeight = 112;
constexpr float kOutline = 5;  // pixels
constexpr Color kInk = Color::hex(0x2b2d42);
constexpr Color kPaper = Color::hex(0xffffff);

/// Signed distance (pixels, negative inside) to a rounded rectangle.
float roundedRect(vec2 p, vec2 lo, vec2 hi, float radius) {
    vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - vec2(radius);
    vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Signed distance to a triangle.
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto edge = [&](vec2 e0, vec2 e1) {
        vec2 e = e1 - e0, w = p - e0;
        return w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    };
    vec2 d0 = edge(a, b), d1 = edge(b, c), d2 = edge(c, a);
    float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    auto cross = [](vec2 u, vec2 v) { return u.x * v.y - u.y * v.x; };
    // Inside when p lies on the same side of every edge as the third corner.
    float inside = std::min({s * cross(b - a, p - a), s * cross(c - b, p - b), s * cross(a - c, p - c)});
    float d = std::sqrt(std::min({glm::dot(d0, d0), glm::dot(d1, d1), glm::dot(d2, d2)}));
    return inside > 0 ? -d : d;
}

/// What one point of the picture shows (x right, y down, in pixels).
Color sample(vec2 p) {
    float shape = std::min(roundedRect(p, {5, 5}, {123, 80}, 30), triangle(p, {28, 66}, {58, 66}, {10, 107}));
    if (shape > 0) return Color(0, 0, 0, 0);
    if (shape > -kOutline) return kInk;
    for (float x : {40.0f, 64.0f, 88.0f})
        if (glm::length(p - vec2(x, 43)) < 7.5f) return kInk;
    return kPaper;
}

}  // namespace

std::shared_ptr<Texture> makeBalloonTexture() {
    Image img(kWidth, kHeight);
    constexpr int kSub = 4;  // 4 x 4 samples a pixel
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            vec4 sum(0);
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Color c = sample({x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub});
                    sum += vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            sum /= float(kSub * kSub);
            vec3 rgb = sum.a > 0 ? vec3(sum) / sum.a : vec3(0);
            img.setPixel(x, y, Color(rgb.r, rgb.g, rgb.b, sum.a));
        }
    return Texture::fromImage(std::move(img));
}

}  // namespace tumble
