/*
 * Draws a picture as a quad that is rebuilt only when its size or flips change. Setters just store
 * values; collectDraws calls mesh(), which compares them with what was last built, then queues one
 * item. That item points at this object's own material, so the sprite must outlive the draw list.
 */
#include "engine/render/sprite_renderer.h"

#include <cassert>

#include "engine/core/transform.h"

namespace tumble {

SpriteRenderer::SpriteRenderer() : mesh_(std::make_shared<Mesh>("Sprite")), material_(Color(), "Sprite") {
    material_.setLit(false);
    material_.setTransparent(true);
    material_.setDoubleSided(true);
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Texture> texture) : SpriteRenderer() { setTexture(std::move(texture)); }

void SpriteRenderer::setPixelsPerUnit(float ppu) {
    assert(ppu > 0 && "pixels per unit must be positive");
    pixelsPerUnit_ = ppu;
}

vec2 SpriteRenderer::size() const {
    // Both sides must be positive for a set size to count; otherwise a 256 x 128 texture at 100
    // pixels per unit gives 2.56 x 1.28, and no texture gives 1 x 1.
    if (size_.x > 0 && size_.y > 0) return size_;
    const auto& t = texture();
    if (!t) return vec2(1);
    return vec2(t->width(), t->height()) / pixelsPerUnit_;
}

const Mesh& SpriteRenderer::mesh() {
    vec2 s = size();
    // Packs the flips with the width's sign so that one compare tells a rebuild is due.
    vec3 key(s.x * (flipX_ ? -1.0f : 1.0f), s.y * (flipY_ ? -1.0f : 1.0f), 0);
    // The key's z is 0 while builtFor_ starts with z = -1, so the first call always builds.
    if (key != builtFor_) {
        builtFor_ = key;
        vec2 h = s * 0.5f;
        // A flip swaps the uvs and leaves the corners alone, so the winding stays the same: with
        // flipX_ the left edge samples u = 1.
        float u0 = flipX_ ? 1.0f : 0.0f, u1 = 1 - u0, v0 = flipY_ ? 1.0f : 0.0f, v1 = 1 - v0;
        vec3 n(0, 0, -1);
        // Wound clockwise as seen from -z, the quad's front.
        mesh_->set({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}}, {n, n, n, n},
                   {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}, {0, 1, 2, 0, 2, 3});
    }
    return *mesh_;
}

void SpriteRenderer::collectDraws(const Camera&, std::vector<DrawItem>& out) {
    // Must run before the bounds are read below, or they would belong to the old size.
    mesh();
    DrawItem item;
    item.mesh = mesh_;
    item.material = &material_;
    item.model = transform().localToWorldMatrix();
    item.worldBounds = mesh_->bounds().transformed(item.model);
    item.castShadows = false;
    item.receiveShadows = false;
    item.sortingOrder = sortingOrder();
    out.push_back(std::move(item));
}

}  // namespace tumble
