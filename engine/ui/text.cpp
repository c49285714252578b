/*
 * Builds a text's quads from glyphs laid out at their on-screen pixel size, then divides by the
 * canvas scale to get back to canvas units. Setters store their value and mark the vertices dirty;
 * the layout itself waits for populate, which keeps the result in layout_. The atlas generation
 * stored there lets isStale notice geometry whose uvs predate an atlas change.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace tumble::ui {

Text::Text() { setRaycastTarget(false); }

Text::Text(std::string text) : text_(std::move(text)) { setRaycastTarget(false); }

void Text::setText(std::string t) {
    // Setting the same text again costs a comparison and no rebuild.
    if (t == text_) return;
    text_ = std::move(t);
    setVerticesDirty();
}

void Text::setFontSize(float s) {
    fontSize_ = std::max(s, 1.0f);
    setVerticesDirty();
}

void Text::setAlignment(TextAnchor a) {
    alignment_ = a;
    setVerticesDirty();
}

void Text::setWrap(bool w) {
    wrap_ = w;
    setVerticesDirty();
}

void Text::setLineSpacing(float s) {
    lineSpacing_ = std::max(s, 0.0f);
    setVerticesDirty();
}

void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(width, 0.0f);
    setVerticesDirty();
}

void Text::setShadow(Color color, vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    setVerticesDirty();
}

FontLibrary& Text::fonts() const {
    // Looked up once and cached. A library made here is handed to the world, which owns it, so
    // other texts find the same one.
    if (!fonts_) {
        World& w = world();
        fonts_ = w.service<FontLibrary>();
        if (!fonts_) fonts_ = &w.addService(std::make_unique<FontLibrary>(&w.log()));
    }
    return *fonts_;
}

// Rounded to a whole pixel size and kept at 1 or more: 48 at scale 0.51 is 24.48, so 24.
int Text::pixelSizeAt(float scale) const { return std::max(1, static_cast<int>(std::lround(fontSize_ * scale))); }

std::shared_ptr<Texture> Text::mainTexture() const { return fonts().atlasTexture(); }

bool Text::isStale() const { return layout_.atlasGeneration != fonts().atlasGeneration(); }

vec2 Text::preferredSize() {
    const Canvas* c = rectTransform().canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    // Wrap keeps its default of false, and the result stays local, so measuring leaves layout_ as
    // the drawn geometry needs it.
    TextLayoutSettings s;
    s.pixelSize = pixelSizeAt(scale);
    s.lineSpacing = lineSpacing_;
    TextLayout l = layoutText(fonts(), decodeUtf8(text_), s);
    return l.size / scale;
}

void Text::populate(UiVertexList& out, const UiRect& rect, float scale) {
    // The scale is a divisor below, so zero or less falls back to 1.
    if (scale <= 0) scale = 1;
    TextLayoutSettings s;
    s.pixelSize = pixelSizeAt(scale);
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.box = rect.size() * scale;
    layout_ = layoutText(fonts(), decodeUtf8(text_), s);

    const vec2 topLeft(rect.x, rect.y + rect.height);
    FontLibrary& lib = fonts();
    if (outlineWidth_ > 0 && outlineColor_.a > 0) {
        // One grown copy of each glyph under it, from the atlas: a single quad a glyph,
        // however wide the outline. Making them may move the atlas: then lay out again.
        const float radius = outlineWidth_ * scale;
        std::vector<FontLibrary::Glyph> rims;
        // If making the rims changed the atlas generation, the uvs in layout_ are out of date, so
        // the text is laid out again and the rims fetched a second time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            rims.clear();
            for (const PlacedGlyph& g : layout_.glyphs) rims.push_back(lib.outlineGlyph(g.codepoint, s.pixelSize, radius));
            if (lib.atlasGeneration() == layout_.atlasGeneration) break;
            layout_ = layoutText(lib, decodeUtf8(text_), s);
        }
        const Color32 oc = Color32::from(outlineColor_);
        const float aw = static_cast<float>(lib.atlasWidth()), ah = static_cast<float>(lib.atlasHeight());
        for (size_t i = 0; i < rims.size() && i < layout_.glyphs.size(); ++i) {
            const FontLibrary::Glyph& r = rims[i];
            if (r.width <= 0) continue;
            const PlacedGlyph& g = layout_.glyphs[i];
            // A glyph 20 wide with a rim 26 wide gives -3, which moves min out by 3 and max out by
            // 3, centring the rim on its glyph.
            const vec2 grow(static_cast<float>(g.max.x - g.min.x - r.width) / 2,
                            static_cast<float>(g.max.y - g.min.y - r.height) / 2);  // negative: the rim's margin
            // Atlas rows count down from the top while v runs up, hence the 1 minus.
            const vec2 uvMin(r.atlasX / aw, 1 - (r.atlasY + r.height) / ah), uvMax((r.atlasX + r.width) / aw, 1 - r.atlasY / ah);
            addQuad(out, topLeft + (g.min + grow) / scale, topLeft + (g.max - grow) / scale, uvMin, uvMax, oc);
        }
    }
    const Color32 c = Color32::from(color());
    for (const PlacedGlyph& g : layout_.glyphs)
        addQuad(out, topLeft + g.min / scale, topLeft + g.max / scale, g.uvMin, g.uvMax, c);

    // Comes last because the copied range must already hold the outline and glyph quads.
    if (shadowColor_.a > 0 && shadowOffset_ != vec2(0))
        insertOffsetCopies(out, 0, out.size(), {shadowOffset_}, Color32::from(shadowColor_));
}

}  // namespace tumble::ui
