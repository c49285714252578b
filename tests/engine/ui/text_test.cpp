/*
 * Follows text from bytes to triangles: UTF-8 is decoded to code points, layoutText places glyphs
 * from a FontLibrary on whole pixels, and the Text component turns the layout into vertices in
 * canvas units. The library is the shared state. It rasterises glyphs into one atlas that can
 * grow, and its generation number tells a layout whether its atlas coordinates still hold. Broken
 * input, missing glyphs and missing fonts are covered as well, and must give a usable result
 * instead of a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole: the three
// bytes ED A0 80, which would spell U+D800, come out as three.
TEST(UiUtf8, DecodesEveryLengthAndReplacesEachBadByte) {
    struct Case {
        std::string in;
        std::u32string want;
    };
    // The stray continuation row splits its literal after \x80 because a hex escape swallows every
    // hex digit that follows, and b is one.
    for (const Case& c : {
             Case{"Tumble", U"Tumble"},
             Case{"caf\xC3\xA9", U"caf\u00E9"},                       // two bytes
             Case{"\xE3\x82\xB9\xE3\x83\x86", U"\u30B9\u30C6"},        // three bytes (Japanese)
             Case{"\xF0\x9F\x8E\x89!", U"\U0001F389!"},                // four bytes
             Case{"a\x80" "b", U"a\uFFFD" "b"},                       // stray continuation
             Case{"\xE3\x82", U"\uFFFD\uFFFD"},                        // truncated at the end
             Case{"\xC0\xAF", U"\uFFFD\uFFFD"},                        // overlong '/'
             Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},              // a surrogate
             Case{"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},    // past U+10FFFF
             Case{"\xFF", U"\uFFFD"},
         })
        EXPECT_EQ(decodeUtf8(c.in), c.want) << c.in;
}

// Lays out at one pixel size on the default fonts (Quicksand, then DejaVu).
class UiTextLayout : public ::testing::Test {
protected:
    TextLayout lay(std::string_view utf8, TextLayoutSettings s = {}) { return layoutText(fonts, decodeUtf8(utf8), s); }
    // Declared before fonts, which keeps a pointer to it, so that it is built first and destroyed
    // last.
    RecordingLog log;
    FontLibrary fonts{&log};
};

TEST_F(UiTextLayout, WidthGrowsWithEveryCharacterAndSpacesDrawNothing) {
    ASSERT_EQ(fonts.fonts().size(), 2u) << "both font files load";
    float last = 0;
    for (std::string s : {"S", "St", "Sta", "Stag", "Stage", "Stage ", "Stage 1", "Stage 12"}) {
        TextLayout l = lay(s);
        // last stays as it was here, so "Stage 1" is compared with "Stage" and must still come out
        // wider.
        if (s.back() == ' ') {
            EXPECT_EQ(l.size.x, last) << "a trailing space does not count";
            continue;
        }
        EXPECT_GT(l.size.x, last) << s;
        last = l.size.x;
    }
    // Eight characters less the space, which advances the line but gets no glyph.
    EXPECT_EQ(lay("Stage 12").glyphs.size(), 7u);
    EXPECT_GT(lay("Stage 12").size.y, 40 * 0.9f);
}

TEST_F(UiTextLayout, GlyphsSitOnWholePixelsInsideTheirLine) {
    TextLayout l = lay("Ag", {.pixelSize = 37});
    ASSERT_EQ(l.glyphs.size(), 2u);
    for (const PlacedGlyph& g : l.glyphs) {
        EXPECT_EQ(g.min, glm::round(g.min));
        EXPECT_EQ(g.max, glm::round(g.max));
        // y runs up from 0 at the top of the box, so text lies at negative y. As the edges are
        // whole numbers, below 1 means 0 at most.
        EXPECT_LT(g.max.y, 1) << "inside the box, below its top";
        EXPECT_GT(g.max.x, g.min.x);
        EXPECT_GT(g.uvMax.y, g.uvMin.y) << "the atlas rows are top first, uv v is up";
    }
    EXPECT_LT(l.glyphs[1].min.y, l.glyphs[0].min.y) << "the g's tail goes below the A";
}

TEST_F(UiTextLayout, WrappingBreaksAtSpacesAndMidWordOnlyWhenAWordIsTooLong) {
    TextLayoutSettings s;
    s.wrap = true;
    // Just wide enough for the longest word, so the text has to break at a space and no word needs
    // splitting.
    s.box = {lay("continue").size.x + 2, 500};
    TextLayout l = lay("Tap to continue", s);
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_LE(l.lineWidths[0], s.box.x);
    EXPECT_FLOAT_EQ(l.size.y - lay("Tap").size.y, l.lineHeight) << "one more line is one line height taller";
    // Lines count from 0, so this is the second one.
    EXPECT_EQ(l.glyphs.back().line, 1);

    // Room for about three of the six letters. The break inside the word must not lose or repeat a
    // letter, hence the glyph count of 6 below.
    s.box.x = lay("Tum").size.x + 1;
    TextLayout word = lay("Tumble", s);
    EXPECT_GE(word.lineWidths.size(), 2u) << "a word longer than the box breaks inside";
    for (float w : word.lineWidths) EXPECT_LE(w, s.box.x);
    EXPECT_EQ(word.glyphs.size(), 6u);

    // Line feeds break lines without wrapping, and the empty line between two of them keeps its
    // place with width 0.
    TextLayout lines = lay("one\ntwo\n\nfour");
    EXPECT_EQ(lines.lineWidths.size(), 4u);
    EXPECT_EQ(lines.lineWidths[2], 0);
}

TEST_F(UiTextLayout, AlignmentPlacesLinesInTheBox) {
    TextLayoutSettings s;
    s.box = {600, 200};
    s.alignment = TextAnchor::UpperLeft;
    // The first glyph need not start at x = 0, so the other alignments are measured from this
    // position and its side gap cancels out.
    const float left = lay("Excellent", s).glyphs.front().min.x;
    s.alignment = TextAnchor::MiddleRight;
    TextLayout right = lay("Excellent", s);
    const float width = right.lineWidths[0];
    // The free space is 600 - width: all of it goes to the left of right-aligned text, half of it
    // for centred text. One pixel of slack covers the snapping of glyphs to whole pixels.
    EXPECT_NEAR(right.glyphs.front().min.x - left, 600 - width, 1.0f);
    s.alignment = TextAnchor::LowerCenter;
    TextLayout low = lay("Excellent", s);
    EXPECT_NEAR(low.glyphs.front().min.x - left, (600 - width) / 2, 1.0f);
    EXPECT_LT(low.glyphs.front().min.y, right.glyphs.front().min.y);
}

TEST_F(UiTextLayout, GlyphsNoFontHasShowAsBoxesAndControlBytesAsNothing) {
    // Japanese: neither Quicksand nor DejaVu Sans has it.
    TextLayout jp = lay("\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xBC\xE3\x82\xB8");
    EXPECT_EQ(jp.glyphs.size(), 4u) << "one box per character";
    EXPECT_GT(jp.size.x, 0);
    // The font field is an index into the loaded chain: 0 for the primary, 1 for the fallback, -1
    // when no font has the character and a box stands in.
    EXPECT_EQ(fonts.glyph(U'\u30B9', 40).font, -1);
    // Greek is not in Quicksand but is in the fallback.
    EXPECT_EQ(fonts.glyph(U'\u03A9', 40).font, 1);
    EXPECT_EQ(fonts.glyph(U'A', 40).font, 0);
    EXPECT_EQ(lay("\x01\x02").glyphs.size(), 0u);
    EXPECT_NO_FATAL_FAILURE(lay("a\xF0\x9F\xFF\xC3"));
}

TEST_F(UiTextLayout, TheAtlasGrowsAndTheGenerationTellsTextsToLayOutAgain) {
    const auto before = fonts.atlasGeneration();
    const int height = fonts.atlasHeight();
    std::string many;
    for (char c = 'A'; c <= 'Z'; ++c) many += c;
    // Larger sizes add new glyphs until the atlas has to grow; the loop stops at the first growth,
    // and the limit of 200 keeps it from running on if none comes.
    for (int px = 60; px < 200 && fonts.atlasHeight() == height; px += 10) lay(many, {.pixelSize = px});
    EXPECT_GT(fonts.atlasHeight(), height);
    EXPECT_GT(fonts.atlasGeneration(), before);
    // The same letter at 60 pixels was laid out before the growth. Its uvs depend on the atlas
    // height, so a new layout must carry the new generation.
    TextLayout l = lay("Z", {.pixelSize = 60});
    EXPECT_EQ(l.atlasGeneration, fonts.atlasGeneration());
    EXPECT_EQ(fonts.atlasTexture()->height(), fonts.atlasHeight());
}

class UiText : public test::UiFixture {
protected:
    // Half the reference size, so a canvas unit is half a pixel.
    UiText() : UiFixture(540, 960) {}
    Text& text(std::string s) {
        GameObject& o = addUiChild(root(), "Caption");
        rectOf(o).place({0.5f, 1}, {800, 200}, {0, -100});
        return o.addComponent<Text>(std::move(s));
    }
};

TEST_F(UiText, RasterisesAtTheSizeItShowsOnScreen) {
    Text& t = text("Stage 3");
    t.setFontSize(80);
    // The result is dropped; the call has the mesh and its layout built before layout() is read
    // below.
    t.vertices();
    // 80 units at half scale are 40 pixels: the layout is in pixels.
    TextLayout at40 = layoutText(*tw.world.service<FontLibrary>(), U"Stage 3", {.pixelSize = 40});
    EXPECT_EQ(t.layout().size.x, at40.size.x);
    EXPECT_EQ(t.vertices().size(), 6u * 6) << "six drawn glyphs, two triangles each";
}

TEST_F(UiText, AnOutlineIsOneGrownGlyphUnderEachAndTheShadowACopyOfAll) {
    Text& t = text("OK");
    t.setColor(Color::hex(0xffffff));
    // Two glyphs of six vertices give 12; the outline makes it 24 and the shadow 48.
    const size_t plain = t.vertices().size();
    t.setOutline(Color::hex(0x5a3d2b), 4);
    const size_t outlined = t.vertices().size();
    EXPECT_EQ(outlined, 2 * plain) << "one quad a glyph for the outline, however wide";
    EXPECT_EQ(t.vertices().back().color, Color32::from(Color::hex(0xffffff))) << "the glyphs are last, on top";
    EXPECT_EQ(t.vertices().front().color, Color32::from(Color::hex(0x5a3d2b)));
    // The outline quad reaches the width further out on every side (4 units at half scale:
    // 2 pixels, 4 canvas units).
    auto xs = [&](size_t from) {
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = from; i < from + 6; ++i) {
            lo = std::min(lo, t.vertices()[i].position.x);
            hi = std::max(hi, t.vertices()[i].position.x);
        }
        return std::pair(lo, hi);
    };
    // The outline quads come first, so vertex 0 starts the rim of the O and vertex 12, at index
    // plain, starts the O itself.
    const auto [rimLo, rimHi] = xs(0);
    const auto [glyphLo, glyphHi] = xs(plain);
    EXPECT_NEAR(glyphLo - rimLo, 4, 1e-3f);
    EXPECT_NEAR(rimHi - glyphHi, 4, 1e-3f);
    t.setShadow(Color(0, 0, 0, 0.5f), {0, -6});
    // The shadow copies outline and glyphs together and goes in front of them in the list, so it
    // is drawn underneath. Vertex 0 is then the shadow of vertex 24, at index outlined, and sits 6
    // units lower.
    EXPECT_EQ(t.vertices().size(), 2 * outlined);
    // 0.5 x 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(t.vertices().front().color.a, 128);
    EXPECT_NEAR(t.vertices().front().position.y - t.vertices()[outlined].position.y, -6, 1e-3f);
}

TEST(UiFonts, AnOutlineGlyphIsTheGlyphGrownByItsRadius) {
    FontLibrary fonts({FontLibrary::kPrimaryFont}, nullptr);
    ASSERT_FALSE(fonts.empty());
    const FontLibrary::Glyph g = fonts.glyph(U'I', 40);
    const FontLibrary::Glyph rim = fonts.outlineGlyph(U'I', 40, 3);
    ASSERT_GT(g.width, 0);
    // A radius of 3 adds 3 pixels on both sides, so the size grows by 6 and the origin moves back
    // by 3.
    EXPECT_EQ(rim.width, g.width + 6);
    EXPECT_EQ(rim.height, g.height + 6);
    EXPECT_EQ(rim.x0, g.x0 - 3);
    EXPECT_EQ(fonts.outlineGlyph(U'I', 40, 3).atlasX, rim.atlasX) << "made once, then found";
    // An outline wider than the whole atlas is left out rather than looping on a full atlas.
    EXPECT_EQ(FontLibrary({FontLibrary::kPrimaryFont}, nullptr).outlineGlyph(U'W', 1024, 63).width, 0);
    // Fetched after both glyphs were made, so that their pixels are in it.
    auto texture = fonts.atlasTexture();
    auto alpha = [&](const FontLibrary::Glyph& at, int x, int y) {
        // Four bytes to a pixel, with alpha the last of them. x and y count from the glyph's own
        // corner in the atlas.
        return texture->pixels()[(static_cast<size_t>(at.atlasY + y) * texture->width() + (at.atlasX + x)) * 4 + 3];
    };
    // Across the middle row of the bar: covered where the glyph is or within 3 pixels of it,
    // clear beyond 3.5, and the rim's edge pixels only partly.
    const int y = g.height / 2;
    // The first and last columns of the bar that are more than half covered; distances are
    // measured from these.
    int first = -1, last = -1;
    for (int x = 0; x < g.width; ++x)
        if (alpha(g, x, y) > 127) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    for (int x = 0; x < rim.width; ++x) {
        const int from = x - 3;  // the glyph's column under rim column x
        const float distance = from < first ? first - from : from > last ? from - last : 0;
        // Distances are whole numbers here, so 0 to 2 must be nearly solid and 5 or more fully
        // clear. At 3 and 4 the partly covered edge may fall either way and nothing is checked.
        if (distance <= 2.5f) {
            EXPECT_GT(alpha(rim, x, y + 3), 200) << "column " << x;
        } else if (distance >= 4.5f) {
            EXPECT_EQ(alpha(rim, x, y + 3), 0) << "column " << x;
        }
    }
}

TEST(UiFonts, AMissingOrBrokenFontIsReportedByNameAndTheRestOfTheChainServes) {
    RecordingLog log;
    FontLibrary fonts({"fonts/NoSuchFont.ttf", FontLibrary::kFallbackFont}, &log);
    ASSERT_EQ(fonts.fonts().size(), 1u);
    EXPECT_TRUE(log.contains("fonts/NoSuchFont.ttf", LogLevel::Error));
    EXPECT_TRUE(log.contains("TUMBLE_ASSETS", LogLevel::Error)) << "the message says what to do";
    // Indices count the fonts that loaded, not the names asked for, so the fallback moves up to 0.
    EXPECT_EQ(fonts.glyph(U'A', 30).font, 0) << "the fallback now draws everything";

    FontLibrary none({"fonts/NoSuchFont.ttf"}, &log);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(layoutText(none, U"Stage", {}).glyphs.size(), 0u) << "no fonts: nothing drawn, nothing broken";

    std::string error;
    EXPECT_EQ(Font::load("/nonexistent/Quicksand-Bold.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Quicksand-Bold.ttf"), std::string::npos);
    // The name passed with the bytes serves only to identify them in the message, as there is no
    // path to report.
    EXPECT_EQ(Font::fromBytes({1, 2, 3}, "tiny.ttf", &error), nullptr);
    EXPECT_NE(error.find("tiny.ttf"), std::string::npos);
    EXPECT_EQ(Font::fromBytes(std::vector<std::uint8_t>(64, 0), "zeros.ttf", &error), nullptr);
}

}  // namespace
}  // namespace tumble::ui
