#include "game/stagefile/stage_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/render/picture_shapes.h"
#include "engine/render/texture.h"

namespace tumble {

namespace {

constexpr Color kInk = Color::hex(0x2b2d42);
constexpr Color kPaper = Color::hex(0xffffff);
constexpr float kOutline = 6;  // pixels

using picture::capsule;
using picture::triangle;

/// An arrowhead: a triangle at `tip` pointing along `dir`, rounded by a little.
float head(vec2 p, vec2 tip, vec2 dir, float length, float halfWidth) {
    vec2 side(-dir.y, dir.x);
    vec2 back = tip - dir * length;
    return triangle(p, tip, back + side * halfWidth, back - side * halfWidth) - 2.0f;
}

/// Paints a shape from its distance: an outline of kOutline around a white fill, with one
/// pixel of smooth edge (an analytic coverage, so no supersampling is needed).
Image paintShape(int w, int h, const std::function<float(vec2)>& shape, bool outlined) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = shape(vec2(x + 0.5f, y + 0.5f));
            float cover = glm::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            float fill = outlined ? glm::clamp(0.5f - (d + kOutline), 0.0f, 1.0f) : 1.0f;
            Color c = lerp(kInk, kPaper, fill);
            img.setPixel(x, y, c.withAlpha(cover));
        }
    return img;
}

/// The shape's texture, painted when it is first drawn: most stages show one or two of them.
std::shared_ptr<Texture> paint(int w, int h, std::function<float(vec2)> shape, bool outlined) {
    auto t = Texture::painted(w, h, [=, shape = std::move(shape)] { return paintShape(w, h, shape, outlined); });
    t->setFilter(Texture::Filter::Bilinear);
    return t;
}

/// A straight double arrow along y (x right, y down in pixels) in a w x h picture.
float doubleArrow(vec2 p, float w, float h) {
    const float cx = w / 2, headLen = w * 0.55f, headHalf = w * 0.42f, shaft = w * 0.15f;
    const float top = kOutline + 2, bottom = h - kOutline - 2;
    float d = capsule(p, {cx, top + headLen * 0.8f}, {cx, bottom - headLen * 0.8f}, shaft);
    d = std::min(d, head(p, {cx, top}, {0, -1}, headLen, headHalf));
    d = std::min(d, head(p, {cx, bottom}, {0, 1}, headLen, headHalf));
    return d;
}

/// Two arcs round the centre, each ending in a head that points on round the circle.
float turnArrows(vec2 p, float size) {
    const vec2 c(size / 2);
    const float radius = size * 0.34f, shaft = size * 0.065f;
    const float headLen = size * 0.22f, headHalf = size * 0.17f;
    float d = 1e9f;
    for (float start : {20.0f, 200.0f}) {
        const float end = start + 130.0f;
        auto at = [&](float deg) {
            float r = glm::radians(deg);
            return c + radius * vec2(std::cos(r), -std::sin(r));  // counter-clockwise on screen
        };
        // The arc's own distance where p lies within its sweep, its round ends elsewhere.
        vec2 q = p - c;
        float a = glm::degrees(std::atan2(-q.y, q.x));
        if (a < 0) a += 360;
        float arc = a >= start && a <= end ? std::abs(glm::length(q) - radius) - shaft
                                           : std::min(glm::length(p - at(start)), glm::length(p - at(end))) - shaft;
        d = std::min(d, arc);
        const float r = glm::radians(end + 12.0f);
        const vec2 tangent(-std::sin(r), -std::cos(r));  // direction of travel, screen space
        d = std::min(d, head(p, at(end + 12.0f) + tangent * headLen * 0.45f, tangent, headLen, headHalf));
    }
    return d;
}

float chevron(vec2 p) {
    // Tile 64 x 64; the chevron's point at the right, arms reaching back to the left.
    return std::min(capsule(p, {20, 12}, {42, 32}, 7), capsule(p, {42, 32}, {20, 52}, 7));
}

StageTextures makeStageTextures() {
    StageTextures t;
    t.arrowVertical = paint(96, 192, [](vec2 p) { return doubleArrow(p, 96, 192); }, true);
    t.arrowHorizontal = paint(192, 96, [](vec2 p) { return doubleArrow(vec2(p.y, p.x), 96, 192); }, true);
    t.arrowRotate = paint(192, 192, [](vec2 p) { return turnArrows(p, 192); }, true);
    t.chevron = paint(64, 64, chevron, false);
    t.chevron->setWrap(Texture::Wrap::Repeat);
    return t;
}

}  // namespace

const StageTextures& stageTextures() {
    static const StageTextures textures = makeStageTextures();
    return textures;
}

}  // namespace tumble
