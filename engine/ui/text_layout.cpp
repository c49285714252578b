/*
 * Places the glyphs of a text in whole pixels. Characters become items with a glyph and kerning,
 * the items are cut into lines held as index ranges, and each line is aligned in the box and
 * turned into quads with atlas uvs. Output positions are relative to the box's upper left corner,
 * with y negative below it. Fetching glyphs can change the atlas, so layoutText() compares
 * generations and repeats the pass when they differ.
 */
#include "engine/ui/text_layout.h"

#include <cmath>

#include "engine/ui/font_library.h"

namespace tumble::ui {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

struct Item {
    char32_t c;
    FontLibrary::Glyph g;
    float kern;  // adjustment before this glyph when it follows the previous one on a line
};

// Skips the first item's kerning, because the glyph it pairs with is not on this line.
float advanceSum(const std::vector<Item>& items, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += (i > begin ? items[i].kern : 0) + items[i].g.advance;
    return w;
}

// Trailing spaces hang past the edge: they neither count nor wrap.
float widthOf(const std::vector<Item>& items, size_t begin, size_t end) {
    while (end > begin && isSpace(items[end - 1].c)) --end;
    return advanceSum(items, begin, end);
}

TextLayout layoutOnce(FontLibrary& fonts, std::u32string_view text, const TextLayoutSettings& s) {
    TextLayout out;
    // Read before any glyph is fetched, so that a change made during this pass shows as a mismatch
    // in layoutText().
    out.atlasGeneration = fonts.atlasGeneration();
    const int px = s.pixelSize;
    const Font::VMetrics m = fonts.lineMetrics(px);
    out.lineHeight = std::round((m.ascent - m.descent + m.lineGap) * s.lineSpacing);

    // Items of every line, each line a [begin, end) range.
    std::vector<Item> items;
    std::vector<std::pair<size_t, size_t>> lines;
    size_t paragraph = 0;
    // Fills lines greedily from the paragraph's first item up to end. An empty paragraph still
    // adds one empty line, which keeps blank lines in the text.
    auto breakParagraph = [&](size_t end) {
        size_t start = paragraph;
        size_t lastBreak = start;  // a line may end before this item
        float width = 0;
        for (size_t i = start; i < end; ++i) {
            const float adv = (i > start ? items[i].kern : 0) + items[i].g.advance;
            // Requiring i > start leaves at least one item on each wrapped line, even when a
            // single glyph is wider than the box.
            if (s.wrap && i > start && !isSpace(items[i].c) && width + adv > s.box.x) {
                // With no break point on the line, the word itself is cut before item i. For
                // example, with advances of 10, no kerning and a box of 50, "abc defg" overflows
                // at e; the break after the space makes the cut 4, and d moves to the next line
                // with a width of 10.
                size_t cut = lastBreak > start ? lastBreak : i;
                lines.emplace_back(start, cut);
                start = cut;
                while (start < i && isSpace(items[start].c)) ++start;
                lastBreak = start;
                width = advanceSum(items, start, i);
            }
            // Not the adv from above: after a wrap this item may begin the line, and then its
            // kerning no longer counts.
            width += (i > start ? items[i].kern : 0) + items[i].g.advance;
            if (isSpace(items[i].c) || breaksAnywhere(items[i].c)) lastBreak = i + 1;
            if (i + 1 < end && breaksAnywhere(items[i + 1].c)) lastBreak = i + 1;
        }
        lines.emplace_back(start, end);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            breakParagraph(items.size());
            paragraph = items.size();
            continue;
        }
        Item it{c, fonts.glyph(c, px), 0};
        // The second test stops kerning across a newline, where items.back() belongs to the
        // previous paragraph.
        if (!items.empty() && items.size() > paragraph) it.kern = fonts.kerning(items.back().g, it.g, px);
        items.push_back(it);
    }
    // Closes the text after its last newline. It runs for an empty text too, so lines is not empty
    // and lines.size() - 1 below cannot wrap around.
    breakParagraph(items.size());

    const float ascent = std::round(m.ascent);
    // The first line counts from ascent to descent and each further one adds a line height: 25 for
    // the first, 30 for each of two more, gives 85. Centred in a box 185 high, the block then
    // starts 50 down.
    const float blockHeight = std::round(m.ascent - m.descent) + out.lineHeight * static_cast<float>(lines.size() - 1);
    const float top = std::round((s.box.y - blockHeight) * verticalFraction(s.alignment));
    const float aw = static_cast<float>(fonts.atlasWidth()), ah = static_cast<float>(fonts.atlasHeight());
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [begin, end] = lines[li];
        const float lw = widthOf(items, begin, end);
        out.lineWidths.push_back(lw);
        out.size.x = std::max(out.size.x, lw);
        const float left = std::round((s.box.x - lw) * horizontalFraction(s.alignment));
        const float baseline = top + ascent + out.lineHeight * static_cast<float>(li);  // downwards from the top
        float pen = 0;
        for (size_t i = begin; i < end; ++i) {
            const Item& it = items[i];
            if (i > begin) pen += it.kern;
            const FontLibrary::Glyph& g = it.g;
            if (g.width > 0 && !isSpace(it.c)) {
                PlacedGlyph pg;
                pg.codepoint = it.c;
                pg.line = static_cast<int>(li);
                // Only the drawn position is rounded; pen keeps its fractions, so rounding errors
                // do not add up along the line.
                const float x = std::round(left + pen) + static_cast<float>(g.x0);
                const float yTop = baseline + static_cast<float>(g.y0);
                pg.min = {x, -(yTop + static_cast<float>(g.height))};
                pg.max = {x + static_cast<float>(g.width), -yTop};
                // Atlas rows count downwards and v upwards, hence the 1 - ...: a glyph at row 10,
                // 20 high, in an atlas of 100 spans v from 0.7 to 0.9.
                pg.uvMin = {g.atlasX / aw, 1 - (g.atlasY + g.height) / ah};
                pg.uvMax = {(g.atlasX + g.width) / aw, 1 - g.atlasY / ah};
                out.glyphs.push_back(pg);
            }
            // Outside the test above, so spaces and empty glyphs still take up their width.
            pen += g.advance;
        }
    }
    out.size.y = lines.empty() ? 0 : blockHeight;
    return out;
}

}  // namespace

TextLayout layoutText(FontLibrary& fonts, std::u32string_view text, const TextLayoutSettings& settings) {
    // Growing the atlas part-way changes the uvs of the glyphs placed before: lay out again,
    // now that every glyph is in (a refill can only happen once for one text).
    TextLayout out = layoutOnce(fonts, text, settings);
    // The limit of two retries ends the loop even if the atlas changes in each pass; the result
    // then keeps the generation it started with.
    for (int tries = 0; tries < 2 && out.atlasGeneration != fonts.atlasGeneration(); ++tries)
        out = layoutOnce(fonts, text, settings);
    return out;
}

}  // namespace tumble::ui
