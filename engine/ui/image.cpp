/*
 * Turns a sprite and a colour into quads: a single one for a simple image, up to nine for a sliced
 * one. The setters mark the geometry dirty, and populate() picks the form at the next rebuild,
 * sending sliced sprites that have a texture and a border to populateSliced().
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace tumble::ui {

void Image::setSprite(Sprite s) {
    sprite_ = std::move(s);
    setVerticesDirty();
}

void Image::setType(Type t) {
    type_ = t;
    setVerticesDirty();
}

void Image::setBorderScale(float s) {
    // At 0 the borders take no room and the middle piece alone covers the rect.
    borderScale_ = std::max(s, 0.0f);
    setVerticesDirty();
}

void Image::setPreserveAspect(bool p) {
    preserveAspect_ = p;
    setVerticesDirty();
}

void Image::setFillCenter(bool f) {
    fillCenter_ = f;
    setVerticesDirty();
}

void Image::setNativeSize() {
    UiRect px = sprite_.pixelRegion();
    // An empty region leaves the rect's size as it was.
    if (px.width > 0 && px.height > 0) rectTransform().setSize(px.size());
}

void Image::populate(UiVertexList& out, const UiRect& rect, float) {
    const Color32 c = Color32::from(color());
    if (type_ == Type::Sliced && sprite_.texture && sprite_.hasBorder()) return populateSliced(out, rect, c);
    UiRect uv = sprite_.uvRegion();
    UiRect r = rect;
    UiRect px = sprite_.pixelRegion();
    // The size checks keep both divisions below away from zero.
    if (preserveAspect_ && px.width > 0 && px.height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = px.width / px.height;
        // Shrinks the side that is too long and centres the result: a square sprite in a 200 by
        // 100 rect gets a width of 100 and moves right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    addQuad(out, r.min(), r.max(), uv.min(), uv.max(), c);
}

void Image::populateSliced(UiVertexList& out, const UiRect& rect, Color32 color) const {
    const UiRect px = sprite_.pixelRegion();
    const UiRect uv = sprite_.uvRegion();
    // Border sizes in canvas units, shrunk together when the rect cannot hold two of them.
    vec4 b = sprite_.border * borderScale_;
    // Two borders of 30 in a rect 40 wide scale by 40 / 60 to 20 each, which leaves the middle no
    // width. The second test avoids dividing by zero when there is no border.
    const float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    // Four cut lines each way bound the three columns and rows; x and z are the left and right
    // borders, y and w those at the low and high y.
    const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
    // Uses the sprite's own border, not the scaled b, so the texture is cut at the same texels
    // however large the corners are drawn. A border of 16 in a region 64 px wide is 0.25 of its uv
    // width.
    const vec4 ub = sprite_.border / vec4(px.width, px.height, px.width, px.height);  // in region fractions
    const float us[4] = {uv.x, uv.x + ub.x * uv.width, uv.x + (1 - ub.z) * uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + ub.y * uv.height, uv.y + (1 - ub.w) * uv.height, uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a border squeezed to nothing
            addQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
}

}  // namespace tumble::ui
