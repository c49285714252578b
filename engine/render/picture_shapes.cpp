/*
 * Gives signed distances to simple shapes and a sampler that turns a colour function into an
 * antialiased image. The distance functions are pure and independent, so a sample callback can
 * combine them freely. The sampler tries four samples per pixel first and takes the full grid only
 * where those differ.
 */
#include "engine/render/picture_shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/component_wise.hpp>

namespace tumble::picture {

// Measures to the rectangle shrunk by the radius, then subtracts the radius. For 0 to 10 on both
// axes with radius 2, the centre gives q = (-3, -3) and so -3 - 2 = -5.
float roundedRect(vec2 p, vec2 lo, vec2 hi, float radius) {
    vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - vec2(radius);
    vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float capsule(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    // Clamping the projection makes the ends round; `a` and `b` must differ, as their squared
    // distance is the divisor.
    float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto edgeDist = [&](vec2 e0, vec2 e1) {
        vec2 e = e1 - e0, w = p - e0;
        return glm::length(w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f));
    };
    auto cross = [](vec2 u, vec2 v) { return u.x * v.y - u.y * v.x; };
    float s = cross(b - a, c - a) > 0 ? 1.0f : -1.0f;
    // Inside when p lies on the same side of every edge as the third corner.
    bool inside = s * cross(b - a, p - a) > 0 && s * cross(c - b, p - b) > 0 && s * cross(a - c, p - c) > 0;
    float d = std::min({edgeDist(a, b), edgeDist(b, c), edgeDist(c, a)});
    return inside ? -d : d;
}

Image supersample(int w, int h, const std::function<Color(vec2)>& sample, int sub) {
    Image img(w, h);
    auto at = [&](int x, int y, int sx, int sy) {
        const Color c = sample({x + (sx + 0.5f) / sub, y + (sy + 0.5f) / sub});
        // Premultiplied, so a fully transparent sample adds no colour to the mean.
        return vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    };
    const int last = sub - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel whose corner samples agree lies off every edge: their mean stands for
            // all of them (shading within a pixel is linear).
            const vec4 corners[4] = {at(x, y, 0, 0), at(x, y, last, 0), at(x, y, 0, last), at(x, y, last, last)};
            vec4 lo = corners[0], hi = corners[0], sum(0);
            for (const vec4& c : corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
                sum += c;
            }
            float count = 4;
            if (sub > 2 && glm::compMax(hi - lo) > 1.0f / 255) {
                for (int sy = 0; sy < sub; ++sy)
                    for (int sx = 0; sx < sub; ++sx)
                        if ((sx != 0 && sx != last) || (sy != 0 && sy != last)) sum += at(x, y, sx, sy);
                count = static_cast<float>(sub * sub);
            }
            sum /= count;
            vec3 rgb = sum.a > 0 ? vec3(sum) / sum.a : vec3(0);
            img.setPixel(x, y, Color(rgb.r, rgb.g, rgb.b, sum.a));
        }
    return img;
}

}  // namespace tumble::picture
