#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace tumble::ui {

/// One TrueType font file, read whole and kept in memory, measured and rasterised with
/// stb_truetype. Sizes are em sizes in pixels (a 40 px font has an em square 40 px tall).
/// Immutable once loaded, so fonts are shared through shared_ptr.
class Font {
public:
    /// Reads a .ttf file. On failure returns nullptr and sets `*error` to a message naming
    /// the file.
    static std::shared_ptr<Font> load(const std::string& path, std::string* error);
    /// A font from the bytes of a .ttf file; `name` is for messages.
    static std::shared_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    /// The glyph for a code point, or 0 (the "missing" glyph) when the font has none.
    int glyphIndex(char32_t codepoint) const;

    /// Vertical metrics at a size, in pixels: ascent above the baseline (positive), descent
    /// below it (negative), and the gap between lines.
    struct VMetrics {
        float ascent = 0, descent = 0, lineGap = 0;
    };
    VMetrics vmetrics(float pixelSize) const;
    /// Pen advance of a glyph, and the kerning adjustment between two glyphs, in pixels.
    float advance(int glyph, float pixelSize) const;
    float kerning(int first, int second, float pixelSize) const;

    /// A glyph's coverage, one byte per pixel, rows top first; (x0, y0) is the bitmap's
    /// top-left corner relative to the pen on the baseline, y down.
    struct Bitmap {
        int width = 0, height = 0, x0 = 0, y0 = 0;
        std::vector<std::uint8_t> coverage;
    };
    Bitmap rasterise(int glyph, float pixelSize) const;

private:
    Font() = default;
    float scale(float pixelSize) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace tumble::ui
