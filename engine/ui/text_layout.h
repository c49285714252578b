#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace tumble::ui {

class FontLibrary;

struct TextLayoutSettings {
    int pixelSize = 40;        ///< em size in pixels
    float lineSpacing = 1;     ///< multiplies the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;         ///< break lines to fit box.x (at spaces; anywhere in CJK; mid-word if one word is too long)
    vec2 box{0};               ///< pixels: the box the text is aligned in
};

/// A glyph placed in pixels with y up from the box's upper-left corner (so y <= 0 inside
/// the box), every corner on a whole pixel.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int line = 0;
    vec2 min{0}, max{0};
    vec2 uvMin{0}, uvMax{0};  ///< in the atlas as it was when laid out
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  ///< the glyphs that draw something (not spaces)
    std::vector<float> lineWidths;    ///< pixels, trailing spaces left out
    float lineHeight = 0;             ///< pixels between baselines
    vec2 size{0};                     ///< pixels: the widest line, and the height of all lines
    std::uint64_t atlasGeneration = 0;
};

/// Lays out code points ('\n' starts a line) at one pixel size with the library's fonts,
/// rasterising glyphs it has not seen into the atlas.
TextLayout layoutText(FontLibrary& fonts, std::u32string_view text, const TextLayoutSettings& settings);

}  // namespace tumble::ui
