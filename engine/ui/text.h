#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace tumble::ui {

class FontLibrary;

/// A UTF-8 text in its rect: font size in canvas units, alignment, word wrapping at the
/// rect's width, and an optional outline (each glyph grown by outlineWidth, one quad a
/// glyph from the atlas, in the outline colour) and drop shadow (the outlined text again,
/// offset, in the shadow colour), both under the glyphs. Glyphs come from the world's FontLibrary
/// (registered with the default fonts when there is none) at the size the text shows on
/// screen, and the canvas snaps the text to whole pixels, so it stays crisp.
///
/// Unlike other graphics a Text is not a raycast target unless told, so that a label
/// overhanging its button never takes the presses meant for a neighbour.
class Text : public Graphic {
public:
    Text();
    explicit Text(std::string text);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    /// Em size in canvas units.
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    /// Break lines to fit the rect's width (on by default); off: one line per '\n'.
    bool wrap() const { return wrap_; }
    void setWrap(bool w);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);

    Color outlineColor() const { return outlineColor_; }
    /// Canvas units; 0 turns the outline off.
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(Color color, float width);
    Color shadowColor() const { return shadowColor_; }
    vec2 shadowOffset() const { return shadowOffset_; }
    /// Canvas units, y up ((0, -6) drops it below); a zero offset or alpha turns it off.
    void setShadow(Color color, vec2 offset);

    /// The layout the geometry was last built from (pixels at the canvas scale).
    const TextLayout& layout() const { return layout_; }
    /// The size the text needs on one line per '\n' (no wrapping), in canvas units.
    vec2 preferredSize();

    std::shared_ptr<Texture> mainTexture() const override;
    bool pixelSnap() const override { return true; }

protected:
    void populate(UiVertexList& out, const UiRect& rect, float scale) override;
    bool isStale() const override;

private:
    FontLibrary& fonts() const;
    int pixelSizeAt(float scale) const;

    std::string text_;
    float fontSize_ = 48;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Color outlineColor_ = Color(0, 0, 0, 1);
    float outlineWidth_ = 0;
    Color shadowColor_ = Color(0, 0, 0, 0.35f);
    vec2 shadowOffset_{0};
    TextLayout layout_;
    mutable FontLibrary* fonts_ = nullptr;
};

}  // namespace tumble::ui
