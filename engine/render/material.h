#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace tumble {

/// How a surface looks: a colour multiplied by an optional main texture, lit by the scene's
/// light or not, opaque or alpha-blended. Renderers share a material through shared_ptr, so
/// recolouring a shared material changes every renderer that uses it; MeshRenderer::material()
/// gives a renderer its own copy instead. Copying a material copies its settings and shares
/// its texture.
class Material {
public:
    Material() = default;
    explicit Material(Color color, std::string name = {}) : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    /// Sampled at uv * textureScale + textureOffset; nullptr samples white.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
    vec2 textureOffset() const { return textureOffset_; }
    void setTextureOffset(vec2 o) { textureOffset_ = o; }
    vec2 textureScale() const { return textureScale_; }
    void setTextureScale(vec2 s) { textureScale_ = s; }

    /// Alpha-blended: drawn after every opaque surface, farthest first, without writing depth.
    bool transparent() const { return transparent_; }
    void setTransparent(bool t) { transparent_ = t; }
    /// Lit by the directional light, its shadow and the ambient light; otherwise shows its
    /// colour as it is (lines, sprites, UI-like surfaces).
    bool lit() const { return lit_; }
    void setLit(bool l) { lit_ = l; }
    /// Both sides drawn (thin things: confetti, sprites, quads seen from behind).
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool d) { doubleSided_ = d; }

private:
    std::string name_;
    Color color_;
    std::shared_ptr<Texture> mainTexture_;
    vec2 textureOffset_{0, 0};
    vec2 textureScale_{1, 1};
    bool transparent_ = false;
    bool lit_ = true;
    bool doubleSided_ = false;
};

}  // namespace tumble
