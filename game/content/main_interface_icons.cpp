#include "game/content/main_interface_icons.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/gtx/component_wise.hpp>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace tumble {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Paints an n x n image from a colour function of the point (x right, y down, both 0..1),
/// averaging 4x4 samples per pixel so that edges come out smooth. The colour's alpha is
/// coverage: blend premultiplied so that the edge keeps the shape's colour. A pixel whose
/// four corner samples agree lies off every edge: their mean is the mean of all sixteen
/// there (shading within a pixel is linear), so the other twelve are not taken.
Image paintImage(int n, const std::function<Color(float, float)>& at) {
    Image img(n, n);
    auto sample = [&](int x, int y, int sx, int sy) {
        const Color c = at((x + (sx + 0.5f) / 4) / n, (y + (sy + 0.5f) / 4) / n);
        return vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const vec4 corners[4] = {sample(x, y, 0, 0), sample(x, y, 3, 0), sample(x, y, 0, 3), sample(x, y, 3, 3)};
            vec4 lo = corners[0], hi = corners[0], sum(0);
            for (const vec4& c : corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
                sum += c;
            }
            float count = 4;
            if (glm::compMax(hi - lo) > 1.0f / 255) {
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if ((sx % 3 != 0) || (sy % 3 != 0)) sum += sample(x, y, sx, sy);
                count = 16;
            }
            const float a = sum.a;
            Color out = a > 0 ? Color(sum.r / a, sum.g / a, sum.b / a, a / count) : Color(1, 1, 1, 0);
            img.setPixel(x, y, out);
        }
    return img;
}

/// An icon painted by paintImage when it is first drawn.
ui::Sprite paint(int n, std::function<Color(float, float)> at) {
    return ui::Sprite{Texture::painted(n, n, [n, at = std::move(at)] { return paintImage(n, at); }), std::nullopt, vec4(0)};
}

/// Even-odd test of a point against a polygon.
bool inPolygon(const std::vector<vec2>& poly, vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

/// Whether p lies in the triangle abc (either winding).
bool inTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto side = [](vec2 o, vec2 u, vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

/// The radius of a five-pointed star's edge at the direction of p (one point straight up):
/// `outer` at the points, `inner` between them, straight edges in between.
float starEdge(vec2 p, float outer, float inner) {
    const float sector = 2 * kPi / 5;
    float a = std::fmod(std::atan2(p.x, p.y) + 2 * kPi, sector);  // 0 at a point
    if (a > sector / 2) a = sector - a;                             // 0..half a sector
    // The edge from the point (outer, 0) to the notch (inner, sector / 2), in polar form.
    const vec2 tip(0, outer), notch(inner * std::sin(sector / 2), inner * std::cos(sector / 2));
    const vec2 dir(std::sin(a), std::cos(a));
    const vec2 e = notch - tip;
    // Solve tip + e t = dir r for r.
    const float det = e.x * -dir.y - e.y * -dir.x;
    return (e.x * -tip.y - e.y * -tip.x) / det;
}

ui::Sprite paintStar() {
    const Color rim = Color::hex(0xf0a81c), face = Color::hex(0xffd23f), shine = Color::hex(0xffeb9a);
    return paint(256, [=](float x, float y) {
        const vec2 p(x - 0.5f, 0.52f - y);
        const float r = glm::length(p);
        const float edge = starEdge(p, 0.48f, 0.23f);
        if (r > edge) return Color(1, 1, 1, 0);
        if (r > edge - 0.045f) return rim;
        // Lighter towards the upper left, as if lit from there.
        return lerp(face, shine, glm::clamp(0.35f - p.x + p.y, 0.0f, 1.0f) * 0.6f);
    });
}

ui::Sprite paintRestartIcon() {
    return paint(128, [](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);  // y up from the centre
        const float r = glm::length(p);
        // Angle clockwise from the top, 0..2pi: the ring runs from 40 to 330 degrees.
        float a = std::atan2(p.x, p.y);
        if (a < 0) a += 2 * kPi;
        const bool ring = r > 0.25f && r < 0.37f && a > glm::radians(40.0f) && a < glm::radians(330.0f);
        // The head at the ring's end (330 degrees), pointing on clockwise (towards +x).
        const float end = glm::radians(330.0f);
        const vec2 c(0.31f * std::sin(end), 0.31f * std::cos(end));
        const vec2 tangent(std::cos(end), -std::sin(end));
        const vec2 normal(std::sin(end), std::cos(end));
        const bool head = inTriangle(p, c + normal * 0.16f, c - normal * 0.16f, c + tangent * 0.2f);
        return Color(1, 1, 1, ring || head ? 1.0f : 0.0f);
    });
}

ui::Sprite paintGearIcon() {
    return paint(128, [](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);
        const float r = glm::length(p);
        // Eight teeth, each a third of its sector wide, around a wheel with a hole.
        const float sector = 2 * kPi / 8;
        float a = std::fmod(std::atan2(p.x, p.y) + 2 * kPi + sector / 2, sector) - sector / 2;
        const bool tooth = std::abs(a) * r < 0.065f && r < 0.44f;
        const bool wheel = r < 0.32f;
        return Color(1, 1, 1, (tooth || wheel) && r > 0.13f ? 1.0f : 0.0f);
    });
}

ui::Sprite paintShirtIcon() {
    // Outline with y down, clockwise from the left of the collar.
    static const std::vector<vec2> shirt{{0.37f, 0.15f}, {0.16f, 0.23f}, {0.04f, 0.45f}, {0.2f, 0.54f},
                                         {0.27f, 0.45f}, {0.27f, 0.88f}, {0.73f, 0.88f}, {0.73f, 0.45f},
                                         {0.8f, 0.54f},  {0.96f, 0.45f}, {0.84f, 0.23f}, {0.63f, 0.15f}};
    return paint(128, [](float x, float y) {
        const vec2 p(x, y);
        const bool body = inPolygon(shirt, p);
        const bool collar = glm::length(p - vec2(0.5f, 0.1f)) < 0.14f;
        return Color(1, 1, 1, body && !collar ? 1.0f : 0.0f);
    });
}

ui::Sprite paintCoin() {
    const Color rim = Color::hex(0xe39a10), face = Color::hex(0xffc93c), star = Color::hex(0xfff1b0);
    return paint(128, [=](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);
        const float r = glm::length(p);
        if (r > 0.48f) return Color(1, 1, 1, 0);
        if (r > 0.38f) return rim;
        if (r < starEdge(p, 0.26f, 0.12f)) return star;
        // The shading of a coin: a little lighter at the upper left.
        return lerp(face, Color::hex(0xffdb70), glm::clamp(0.5f - p.x + p.y, 0.0f, 1.0f) * 0.5f);
    });
}

}  // namespace

ui::Sprite starSprite() {
    static const ui::Sprite painted = paintStar();
    return painted;
}

ui::Sprite restartIconSprite() {
    static const ui::Sprite painted = paintRestartIcon();
    return painted;
}

ui::Sprite gearIconSprite() {
    static const ui::Sprite painted = paintGearIcon();
    return painted;
}

ui::Sprite shirtIconSprite() {
    static const ui::Sprite painted = paintShirtIcon();
    return painted;
}

ui::Sprite coinSprite() {
    static const ui::Sprite painted = paintCoin();
    return painted;
}

ui::Sprite lockIconSprite() {
    static const ui::Sprite painted = paint(128, [](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);
        // The body: a rounded block in the lower part; the shackle: a half ring over it.
        const vec2 b = glm::abs(p - vec2(0, -0.14f)) - vec2(0.3f, 0.23f) + vec2(0.07f);
        const bool body = glm::length(glm::max(b, vec2(0))) + std::min(std::max(b.x, b.y), 0.0f) < 0.07f;
        const vec2 q = p - vec2(0, 0.09f);
        const float r = glm::length(q);
        const bool shackle = r > 0.13f && r < 0.22f && (q.y > 0 || std::abs(q.x) > 0.13f) && p.y > -0.05f;
        // A keyhole cut out of the body.
        const bool hole = glm::length(p - vec2(0, -0.1f)) < 0.06f || (std::abs(p.x) < 0.025f && p.y < -0.1f && p.y > -0.25f);
        return Color(1, 1, 1, (body && !hole) || shackle ? 1.0f : 0.0f);
    });
    return painted;
}

ui::Sprite adIconSprite() {
    static const ui::Sprite painted = paint(128, [](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);
        const vec2 b = glm::abs(p) - vec2(0.42f, 0.32f) + vec2(0.1f);
        const bool screen = glm::length(glm::max(b, vec2(0))) + std::min(std::max(b.x, b.y), 0.0f) < 0.1f;
        const bool play = inTriangle(p, {-0.1f, 0.17f}, {-0.1f, -0.17f}, {0.18f, 0});
        return Color(1, 1, 1, screen && !play ? 1.0f : 0.0f);
    });
    return painted;
}

ui::Sprite backIconSprite() {
    static const ui::Sprite painted = paint(128, [](float x, float y) {
        const vec2 p(x - 0.5f, 0.5f - y);
        const bool head = inTriangle(p, {-0.36f, 0}, {-0.02f, 0.3f}, {-0.02f, -0.3f});
        const bool shaft = p.x > -0.1f && p.x < 0.34f && std::abs(p.y) < 0.09f;
        return Color(1, 1, 1, head || shaft ? 1.0f : 0.0f);
    });
    return painted;
}

}  // namespace tumble
