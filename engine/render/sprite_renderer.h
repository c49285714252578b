#pragma once
#include <memory>

#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tumble {

/// A textured quad in the GameObject's xy plane, facing -z (the camera), centred on the
/// object: a picture standing in the 3D scene. Unlit and alpha-blended, tinted by its colour.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return material_.mainTexture(); }
    void setTexture(std::shared_ptr<Texture> t) { material_.setMainTexture(std::move(t)); }
    Color color() const { return material_.color(); }
    void setColor(Color c) { material_.setColor(c); }

    /// Mirrors the picture left to right (a character turning round) or top to bottom.
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    /// Texture pixels per world unit, which sets the quad's size unless setSize was called.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu);
    /// The quad's size in world units (before the object's scale).
    vec2 size() const;
    void setSize(vec2 size) { size_ = size; }

    /// The quad as drawn now: positions, and uvs mirrored by the flips.
    const Mesh& mesh();

    void collectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Mesh> mesh_;
    Material material_;
    bool flipX_ = false;
    bool flipY_ = false;
    float pixelsPerUnit_ = 100;
    vec2 size_{0};  // zero: from the texture
    vec3 builtFor_{-1};  // size and flips the mesh was last built for
};

}  // namespace tumble
