/*
 * Wraps stb_truetype behind calls that take a pixel size: measurements come from stb in font units
 * and are multiplied by one em-based scale. load() only reads the file; fromBytes() does the
 * parsing and returns a Font only once stb has accepted the bytes, so the const methods can use
 * info_ unchecked. The define below makes this the one source file that holds stb's function
 * bodies.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tumble::ui {

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only forward-declares it.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file '" + path + "'";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), path, error);
}

std::shared_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string* error) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = std::move(name);
    // stb keeps a pointer into this buffer, so it must be in place before stbtt_InitFont and must
    // not change afterwards.
    f->bytes_ = std::move(bytes);
    f->info_ = std::make_unique<stbtt_fontinfo>();
    // stb reads table offsets from the file without checking them against its length: refuse
    // files too short to hold a table directory before handing them over.
    const int offset = f->bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(f->info_.get(), f->bytes_.data(), offset)) {
        if (error) *error = "'" + f->name_ + "' is not a TrueType font file";
        return nullptr;
    }
    return f;
}

int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

// For a font of 2048 units per em, 40 px gives 40 / 2048, about 0.0195 px per unit.
float Font::scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize); }

Font::VMetrics Font::vmetrics(float pixelSize) const {
    int a, d, g;
    stbtt_GetFontVMetrics(info_.get(), &a, &d, &g);
    const float s = scale(pixelSize);
    return {a * s, d * s, g * s};
}

float Font::advance(int glyph, float pixelSize) const {
    int adv, lsb;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &adv, &lsb);
    return adv * scale(pixelSize);
}

float Font::kerning(int first, int second, float pixelSize) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), first, second) * scale(pixelSize);
}

Font::Bitmap Font::rasterise(int glyph, float pixelSize) const {
    Bitmap b;
    const float s = scale(pixelSize);
    int x1, y1;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, s, s, &b.x0, &b.y0, &x1, &y1);
    b.width = std::max(x1 - b.x0, 0);
    b.height = std::max(y1 - b.y0, 0);
    // A glyph without ink, such as a space, gets no coverage; both sizes become 0, so a caller may
    // test either one.
    if (b.width == 0 || b.height == 0) {
        b.width = b.height = 0;
        return b;
    }
    b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(info_.get(), b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
    return b;
}

}  // namespace tumble::ui
