#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/font.h"

namespace tumble {
class Log;
class Texture;
}  // namespace tumble

namespace tumble::ui {

/// The fonts texts use and the atlas their glyphs are rasterised into. A code point is
/// drawn with the first font of the chain that has it; one that none has draws as a
/// hollow box (the chain's fonts cover Latin, Greek and Cyrillic, so Japanese, for one,
/// shows boxes). Glyphs are rasterised at the exact pixel size a text is drawn at, so
/// text maps one texel to one pixel and stays crisp at every canvas scale.
///
/// The atlas is one texture, 1024 pixels wide, whose height doubles (from 256 up to 4096)
/// as glyphs arrive; when even that is full it is emptied and refilled with the glyphs
/// asked for from then on. Either way the atlas generation grows, which tells texts that
/// the glyph places they hold are gone and they must lay out again.
///
/// Texts find the library as a world service (World::service<FontLibrary>()); the first
/// text that finds none registers one with the default chain.
class FontLibrary {
public:
    static constexpr const char* kPrimaryFont = "fonts/Quicksand-Bold.ttf";
    static constexpr const char* kFallbackFont = "fonts/DejaVuSans-Bold.ttf";

    /// The default chain, Quicksand Bold then DejaVu Sans Bold, from the assets (see
    /// findAsset). A font that cannot be found or read is logged (to `log`, else stderr)
    /// with the file and what to do; with no font at all texts draw nothing.
    explicit FontLibrary(Log* log = nullptr);
    /// A chain of asset files (e.g. "fonts/Quicksand-Bold.ttf"), first font first; files that
    /// cannot be found or read are logged and left out.
    FontLibrary(const std::vector<std::string>& assetFiles, Log* log);
    /// A library over fonts already loaded (first font first), e.g. read from a package.
    static std::unique_ptr<FontLibrary> fromFonts(std::vector<std::shared_ptr<Font>> chain, Log* log = nullptr);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::vector<std::shared_ptr<Font>>& fonts() const { return fonts_; }
    bool empty() const { return fonts_.empty(); }

    /// A glyph as placed in the atlas at one pixel size.
    struct Glyph {
        int font = -1;         ///< index in the chain; -1: drawn as the missing-glyph box
        int index = 0;         ///< glyph index in that font
        float advance = 0;     ///< pen advance, pixels
        int x0 = 0, y0 = 0;    ///< bitmap top-left from the pen on the baseline, y down
        int width = 0, height = 0;
        int atlasX = 0, atlasY = 0;  ///< bitmap top-left in the atlas, rows from the top
    };
    /// The glyph for `codepoint` at `pixelSize`, rasterised into the atlas on first use.
    Glyph glyph(char32_t codepoint, int pixelSize);
    /// The glyph's outline: its coverage grown by a disc of `radius` pixels (quarter pixels
    /// count; at most 63), which drawn in one colour under the glyph outlines it in a single
    /// quad. Its bitmap reaches ceil(radius) pixels further on every side than the glyph's.
    /// Made into the atlas on first use; a glyph with no bitmap, or an outline larger than
    /// the whole atlas, has none (width 0).
    Glyph outlineGlyph(char32_t codepoint, int pixelSize, float radius);
    /// Kerning between two consecutive glyphs (zero across fonts), pixels.
    float kerning(const Glyph& first, const Glyph& second, int pixelSize) const;
    /// Line metrics of the first font (what every line is spaced by), pixels.
    Font::VMetrics lineMetrics(int pixelSize) const;

    /// The atlas texture with every glyph rasterised so far (white, coverage in alpha).
    /// The returned texture keeps its pixels; after the atlas grows a new one is returned.
    std::shared_ptr<Texture> atlasTexture();
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }
    std::uint64_t atlasGeneration() const { return generation_; }

private:
    void place(Glyph& g, const Font::Bitmap& bitmap);
    /// The coverage of `base` (placed in the atlas) grown by a disc of radius `r` pixels.
    Font::Bitmap grownCoverage(const Glyph& base, float r) const;
    bool findSpace(int w, int h, int& x, int& y);
    void clearAtlas();
    Font::Bitmap missingBox(int pixelSize, Glyph& g) const;

    Log* log_;
    std::vector<std::shared_ptr<Font>> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, Glyph> outlines_;
    std::vector<std::uint8_t> pixels_;  // RGBA, rows top first
    int atlasW_ = 1024;
    int atlasH_ = 256;
    int shelfY_ = 0, shelfH_ = 0, shelfX_ = 0;
    std::uint64_t generation_ = 1;
    bool pixelsChanged_ = true;
    std::shared_ptr<Texture> texture_;
};

}  // namespace tumble::ui
