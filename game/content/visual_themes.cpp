#include "game/content/visual_themes.h"

#include <cmath>
#include <functional>

#include "engine/render/material.h"
#include "engine/render/picture_shapes.h"
#include "engine/render/texture.h"

namespace tumble {

namespace {

constexpr float kWallpaperTile = 0.7f;  // world units one pattern tile covers
constexpr int kTile = 64;               // its pixels

/// Coverage of one wallpaper motif at p (tile units 0..1, y down), by signed distance.
using Motif = std::function<float(vec2)>;

float dots(vec2 p) {
    auto d = [&](vec2 c) { return glm::length(p - c) - 0.085f; };
    return std::min(d({0.25f, 0.25f}), d({0.75f, 0.75f}));
}

float leaves(vec2 p) {
    // Two small leaves on a diagonal grid: each the meeting of two discs, turned 45 degrees.
    auto leaf = [&](vec2 c, float sign) {
        vec2 q = p - c;
        q = vec2(q.x + sign * q.y, q.y - sign * q.x) * 0.7071f;
        const float r = 0.13f, off = 0.08f;
        return std::max(glm::length(q - vec2(0, off)) - r, glm::length(q + vec2(0, off)) - r);
    };
    return std::min(leaf({0.27f, 0.27f}, 1), leaf({0.77f, 0.77f}, -1));
}

float snowflakes(vec2 p) {
    // Six-armed flakes: three thin bars through each centre.
    auto flake = [&](vec2 c, float size) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(30.0f + 60.0f * i);
            const vec2 arm = vec2(std::cos(a), std::sin(a)) * size;
            d = std::min(d, picture::capsule(p, c - arm, c + arm, 0.018f));
        }
        return d;
    };
    return std::min(flake({0.25f, 0.25f}, 0.1f), flake({0.75f, 0.75f}, 0.07f));
}

float stripes(vec2 p) {
    // Soft diagonal bands half a tile apart, so that the tile repeats seamlessly.
    const float t = std::fmod(p.x + p.y + 2.0f, 0.5f);
    return std::abs(t - 0.25f) - 0.07f;
}

Image paintWallpaper(const Motif& motif) {
    // White where the motif is, transparent around: the material's colour tints it.
    Image img = picture::supersample(kTile, kTile, [&](vec2 px) {
        return motif(px / float(kTile)) <= 0 ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
    });
    // White under the clear parts too, so that filtering blends no dark fringe in.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    return img;
}

/// Painted when first drawn: a run shows the themes of the animals it plays with, often one.
std::shared_ptr<Texture> wallpaper(Motif motif) {
    auto tex = Texture::painted(kTile, kTile, [motif = std::move(motif)] { return paintWallpaper(motif); });
    tex->setWrap(Texture::Wrap::Repeat);
    return tex;
}

/// Bands across the bases' faces (v runs up a face): a light rim near the top, and the
/// theme's own stripes below, as light shades the material's colour multiplies.
std::shared_ptr<Texture> baseBands(const std::function<float(float)>& shade) {
    const int h = 64;
    Image img(4, h);
    for (int y = 0; y < h; ++y) {
        const float v = 1 - (y + 0.5f) / h;  // image rows run down; v runs up
        const float s = std::clamp(shade(v), 0.0f, 1.0f);
        for (int x = 0; x < 4; ++x) img.setPixel(x, y, Color(s, s, s, 1));
    }
    auto tex = Texture::fromImage(std::move(img));
    // The bands clamp up a face; across it they do not change, so u repeats as the
    // partition's boards do: the two share one sampler state and so one shader build.
    tex->setWrap(Texture::Wrap::Repeat, Texture::Wrap::Clamp);
    return tex;
}

float band(float v, float centre, float halfWidth) {
    return std::clamp(1 - std::abs(v - centre) / halfWidth, 0.0f, 1.0f);
}

VisualPattern theme(const char* name, Color ground, Color pattern, const Motif& motif, Color ceiling,
                    std::function<float(float)> bands, Color dodai, Color fixedBase, Color seaWater,
                    Color seaBottom) {
    VisualPattern t;
    t.patternName = name;
    t.matBG = std::make_shared<Material>(ground, std::string(name) + "Wall");
    t.matPattern = std::make_shared<Material>(pattern, std::string(name) + "Wallpaper");
    t.matPattern->setMainTexture(wallpaper(motif));
    t.matPattern->setTextureScale(vec2(1 / kWallpaperTile));
    t.matPattern->setTransparent(true);
    t.ceilingColor = ceiling;
    t.dodaiPattern = baseBands(std::move(bands));
    t.dodaiColor = dodai;
    t.fixedBaseColor = fixedBase;
    t.seaWaterColor = seaWater;
    t.seaBottomColor = seaBottom;
    return t;
}

std::vector<VisualPattern> makeThemes() {
    // Every base texture: full colour, a soft lighter rim along the top edge. A base that
    // does not move takes the theme's base colour halfway to the fixed scenery's lavender.
    auto rim = [](float v) { return 0.93f + 0.07f * band(v, 0.82f, 0.12f); };
    return {
        theme("Seaside", Color::hex(0xffe9dc), Color::hex(0xffd8c6), dots, Color::hex(0xf7d2c0),
              [rim](float v) { return rim(v); }, Color::hex(0xff8c5a), Color::hex(0xc7938d),
              Color::hex(0x3c9ded, 0.62f), Color::hex(0xf3d9a4)),
        theme("Forest", Color::hex(0xdcefd2), Color::hex(0xbcdcac), leaves, Color::hex(0xcfe4c3),
              [rim](float v) { return rim(v) - 0.06f * band(v, 0.35f, 0.08f); }, Color::hex(0xff8a3d),
              Color::hex(0xc7927e), Color::hex(0x4caf8f, 0.62f), Color::hex(0x8cb46a)),
        theme("Snow", Color::hex(0xdfe4f8), Color::hex(0xb9c3ee), snowflakes, Color::hex(0xcdd3ec),
              [rim](float v) { return rim(v) - 0.06f * (band(v, 0.3f, 0.06f) + band(v, 0.5f, 0.06f)); },
              Color::hex(0xff6f91), Color::hex(0xc784a8), Color::hex(0x6a8fe0, 0.62f), Color::hex(0xf2f5ff)),
        theme("Savanna", Color::hex(0xfff1cf), Color::hex(0xf8e0ab), stripes, Color::hex(0xf4d496),
              [rim](float v) { return rim(v) - 0.05f * band(v, 0.4f, 0.2f); }, Color::hex(0xe8584a),
              Color::hex(0xbb7985), Color::hex(0x4aa3c9, 0.62f), Color::hex(0xd6a45c)),
    };
}

}  // namespace

const std::vector<VisualPattern>& visualPatterns() {
    static const std::vector<VisualPattern> themes = makeThemes();
    return themes;
}

}  // namespace tumble
