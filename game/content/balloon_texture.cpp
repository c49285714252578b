/*
 * Paints a white speech balloon with a dark outline and three dots. makeBalloonTexture makes a new
 * texture at each call; balloonTexture keeps one for the whole process.
 */
#include "game/content/balloon_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/picture_shapes.h"
#include "engine/render/texture.h"

namespace tumble {

namespace {

using picture::roundedRect;
using picture::triangle;

constexpr int kWidth = 128, kHeight = 112;
constexpr float kOutline = 5;  // pixels
constexpr Color kInk = Color::hex(0x2b2d42);
constexpr Color kPaper = Color::hex(0xffffff);

/// What one point of the picture shows (x right, y down, in pixels).
Color sample(vec2 p) {
    // Distances are negative inside, so min joins the two shapes. The tail's top edge, y 66, lies
    // deep enough in the body, which ends at 80, that no outline crosses the joint.
    float shape = std::min(roundedRect(p, {5, 5}, {123, 80}, 30), triangle(p, {28, 66}, {58, 66}, {10, 107}));
    if (shape > 0) return Color(0, 0, 0, 0);
    if (shape > -kOutline) return kInk;
    for (float x : {40.0f, 64.0f, 88.0f})
        if (glm::length(p - vec2(x, 43)) < 7.5f) return kInk;
    return kPaper;
}

}  // namespace

std::shared_ptr<Texture> makeBalloonTexture() {
    return Texture::painted(kWidth, kHeight, [] { return picture::supersample(kWidth, kHeight, sample); });
}

const std::shared_ptr<Texture>& balloonTexture() {
    static const std::shared_ptr<Texture> painted = makeBalloonTexture();
    return painted;
}

}  // namespace tumble
