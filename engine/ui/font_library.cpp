#include "engine/ui/font_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "engine/ui/asset_path.h"

namespace tumble::ui {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs, so bilinear taps never borrow a neighbour
constexpr int kMaxAtlasHeight = 4096;

void report(Log* log, const std::string& line) {
    if (log) log->error(line);
    else std::fprintf(stderr, "error: %s\n", line.c_str());
}
}  // namespace

FontLibrary::FontLibrary(Log* log) : FontLibrary(std::vector<std::string>{kPrimaryFont, kFallbackFont}, log) {}

FontLibrary::FontLibrary(const std::vector<std::string>& assetFiles, Log* log) : log_(log) {
    for (const std::string& rel : assetFiles) {
        AssetLookup found = findAsset(rel);
        if (!found.ok()) {
            report(log_, "font: " + found.error);
            // A font that fails leaves no gap: later ones move up, so Glyph::font counts loaded
            // fonts only.
            continue;
        }
        std::string error;
        if (auto f = Font::load(found.path, &error)) fonts_.push_back(std::move(f));
        else report(log_, "font: " + error + "; reinstall the assets/fonts folder");
    }
    clearAtlas();
}

std::unique_ptr<FontLibrary> FontLibrary::fromFonts(std::vector<std::shared_ptr<Font>> chain, Log* log) {
    // The empty file list loads nothing but still leaves a cleared atlas ready for use.
    auto lib = std::make_unique<FontLibrary>(std::vector<std::string>{}, log);
    for (auto& f : chain)
        if (f) lib->fonts_.push_back(std::move(f));
    return lib;
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::clearAtlas() {
    glyphs_.clear();
    outlines_.clear();
    pixels_.assign(static_cast<size_t>(atlasW_) * atlasH_ * 4, 0);
    // White everywhere: the coverage lives in alpha and the vertex colour tints it.
    for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    shelfX_ = shelfY_ = shelfH_ = 0;
    pixelsChanged_ = true;
}

FontLibrary::Glyph FontLibrary::glyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The clamp above keeps the size within the low 16 bits, so keys cannot collide: 'A' (65) at
    // 40 px gives 65 * 65536 + 40 = 4259880.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    Font::Bitmap bitmap;
    for (size_t i = 0; i < fonts_.size(); ++i) {
        int index = fonts_[i]->glyphIndex(codepoint);
        if (index == 0) continue;
        g.font = static_cast<int>(i);
        g.index = index;
        g.advance = fonts_[i]->advance(index, static_cast<float>(pixelSize));
        bitmap = fonts_[i]->rasterise(index, static_cast<float>(pixelSize));
        break;
    }
    if (g.font < 0) {
        // Control characters take no room; anything else the fonts lack shows as a box.
        if (codepoint < 0x20 || fonts_.empty()) {
            // Cached too, so the next request does not walk the chain again.
            glyphs_[key] = g;
            return g;
        }
        bitmap = missingBox(pixelSize, g);
    }
    g.x0 = bitmap.x0;
    g.y0 = bitmap.y0;
    g.width = bitmap.width;
    g.height = bitmap.height;
    if (bitmap.width > 0) place(g, bitmap);
    // Stored only after place(), which may empty glyphs_ and which fills in the atlas position.
    glyphs_[key] = g;
    return g;
}

FontLibrary::Glyph FontLibrary::outlineGlyph(char32_t codepoint, int pixelSize, float radius) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const int quarters = std::clamp(static_cast<int>(std::lround(radius * 4)), 0, 255);
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 20) |
                              (static_cast<std::uint64_t>(quarters) << 11) | static_cast<std::uint64_t>(pixelSize);
    if (auto it = outlines_.find(key); it != outlines_.end()) return it->second;
    // Making the glyph or placing its outline may move the atlas (it grows, or is emptied
    // when full), which loses the places read before: then once more from the start.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t generation = generation_;
        const Glyph base = glyph(codepoint, pixelSize);
        if (generation != generation_) continue;
        if (base.width <= 0) return base;
        Glyph g = base;
        const Font::Bitmap grown = grownCoverage(base, quarters / 4.0f);
        g.x0 = grown.x0;
        g.y0 = grown.y0;
        g.width = grown.width;
        g.height = grown.height;
        g.atlasX = -1;
        place(g, grown);
        if (generation != generation_) continue;
        if (g.atlasX < 0) break;  // larger than the whole atlas
        outlines_[key] = g;
        return g;
    }
    return Glyph{};  // no room for it: the text draws without its outline
}

Font::Bitmap FontLibrary::grownCoverage(const Glyph& base, float r) const {
    // Each texel takes the most of the glyph's coverage within the radius, the disc's rim
    // anti-aliased. Only the glyph's edge texels need stamping: the inside of a shape grown
    // by a disc is the shape itself grown at its edge.
    const int pad = static_cast<int>(std::ceil(r));
    const int bw = base.width, bh = base.height, w = bw + 2 * pad, h = bh + 2 * pad;
    auto at = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= bw || y >= bh) return 0;
        return pixels_[(static_cast<size_t>(base.atlasY + y) * atlasW_ + (base.atlasX + x)) * 4 + 3];
    };
    Font::Bitmap grown;
    grown.width = w;
    grown.height = h;
    grown.x0 = base.x0 - pad;
    grown.y0 = base.y0 - pad;
    grown.coverage.assign(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> disc;  // the disc's texels, and their weights (0..256)
    std::vector<int> weights;
    for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
            const float cover = std::clamp(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (cover <= 0) continue;
            disc.emplace_back(dx, dy);
            weights.push_back(static_cast<int>(std::lround(cover * 256)));
        }
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const int c = at(x, y);
            if (c == 0) continue;
            std::uint8_t& self = grown.coverage[static_cast<size_t>(y + pad) * w + (x + pad)];
            self = std::max<std::uint8_t>(self, static_cast<std::uint8_t>(c));
            const bool inside = c == 255 && at(x - 1, y) == 255 && at(x + 1, y) == 255 && at(x, y - 1) == 255 &&
                                at(x, y + 1) == 255;
            if (inside) continue;
            for (size_t i = 0; i < disc.size(); ++i) {
                std::uint8_t& d =
                    grown.coverage[static_cast<size_t>(y + pad + disc[i].second) * w + (x + pad + disc[i].first)];
                d = std::max<std::uint8_t>(d, static_cast<std::uint8_t>((c * weights[i]) >> 8));
            }
        }
    return grown;
}

Font::Bitmap FontLibrary::missingBox(int pixelSize, Glyph& g) const {
    // A hollow box about the height of a capital, with a stroke that grows with the size.
    Font::Bitmap b;
    // With an ascent of 40 at 40 px the box is 32 high and 20 wide, starts 3 px right of the pen,
    // has a 2 px stroke and advances 26. Setting y0 to minus the height stands it on the baseline.
    const Font::VMetrics m = lineMetrics(pixelSize);
    b.height = std::max(3, static_cast<int>(std::lround(m.ascent * 0.8f)));
    b.width = std::max(3, static_cast<int>(std::lround(b.height * 0.62f)));
    b.x0 = std::max(1, pixelSize / 12);
    b.y0 = -b.height;
    const int stroke = std::max(1, pixelSize / 14);
    b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (x < stroke || y < stroke || x >= b.width - stroke || y >= b.height - stroke)
                b.coverage[static_cast<size_t>(y) * b.width + x] = 255;
    g.advance = static_cast<float>(b.width + 2 * b.x0);
    return b;
}

// Takes the next free place on the current shelf. With shelfX_ at 1000, a width of 30 passes 1024
// and opens a new shelf below the tallest glyph of this one. If the height then fails, the shelf
// stays moved, so a retry after growth continues there.
bool FontLibrary::findSpace(int w, int h, int& x, int& y) {
    if (w > atlasW_) return false;
    if (shelfX_ + w > atlasW_) {  // next shelf
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > atlasH_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

void FontLibrary::place(Glyph& g, const Font::Bitmap& bitmap) {
    const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    int x = 0, y = 0;
    // Each failed try doubles the height or, at the limit, empties the atlas, then searches again.
    // A glyph 41 high on a shelf at 240 needs 281 rows, so 256 grows to 512.
    while (!findSpace(w, h, x, y)) {
        if (atlasH_ < kMaxAtlasHeight) {
            atlasH_ *= 2;  // rows are top first: the new rows go below the old ones
            const size_t old = pixels_.size();
            pixels_.resize(static_cast<size_t>(atlasW_) * atlasH_ * 4, 255);
            // The resize filled new texels with 255 in all four channels; the old size is a
            // multiple of 4, so old + 3 is the first new alpha.
            for (size_t i = old + 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
        } else if (glyphs_.empty() && shelfY_ == 0 && shelfX_ == 0) {
            return;  // larger than an empty atlas: draw nothing rather than loop
        } else {
            clearAtlas();
        }
        ++generation_;  // uvs change with the height; places are lost on a clear
    }
    // Only alpha is written, and only for the bitmap itself; the padding column and row at its
    // right and bottom stay transparent.
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col)
            pixels_[(static_cast<size_t>(y + row) * atlasW_ + (x + col)) * 4 + 3] =
                bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
    g.atlasX = x;
    g.atlasY = y;
    pixelsChanged_ = true;
}

float FontLibrary::kerning(const Glyph& first, const Glyph& second, int pixelSize) const {
    // Glyph indices mean something only within their own font; boxes carry font -1 and so never
    // kern.
    if (first.font < 0 || first.font != second.font) return 0;
    return fonts_[static_cast<size_t>(first.font)]->kerning(first.index, second.index, static_cast<float>(pixelSize));
}

Font::VMetrics FontLibrary::lineMetrics(int pixelSize) const {
    // Without fonts, lines still get a height: 40 px gives 32 above the baseline and 8 below.
    if (fonts_.empty()) return {pixelSize * 0.8f, pixelSize * -0.2f, 0};
    return fonts_.front()->vmetrics(static_cast<float>(pixelSize));
}

std::shared_ptr<Texture> FontLibrary::atlasTexture() {
    // The width never changes, so comparing heights is enough to tell whether the texture still
    // fits the buffer. After a clear the height is the same and the existing texture is refilled.
    if (!texture_ || texture_->height() != atlasH_) {
        texture_ = Texture::fromPixels(atlasW_, atlasH_, pixels_);
        texture_->setFilter(Texture::Filter::Bilinear);
        pixelsChanged_ = false;
    } else if (pixelsChanged_) {
        texture_->setPixels(pixels_);
        pixelsChanged_ = false;
    }
    return texture_;
}

}  // namespace tumble::ui
