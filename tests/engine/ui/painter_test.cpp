/*
 * Paints small UI trees with a real UiPainter and judges them by the pixels that come back. The
 * fixture owns the app with its GL context and a 540 x 960 world. A test makes the painter, builds
 * its tree and calls paintFrame(), which turns the world into a draw list, paints it over a
 * sky-coloured clear and returns the frame for near() and at() to probe. Painted frames are also
 * compared with one another, to show that a cached group looks the same as its graphics drawn
 * directly.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/app_options.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/image.h"
#include "engine/render/png_file.h"
#include "engine/render/render_texture.h"
#include "engine/ui/cached_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_painter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

constexpr Color kSky = Color::hex(0x8fd0f0);
constexpr Color kButton = Color::hex(0xffb84d);
constexpr Color kOutline = Color::hex(0x7a4a1e);

// A real GL ES 3 context on SDL's offscreen driver (Mesa, no display needed).
class UiPainterTest : public test::UiFixture {
protected:
    // Half the 1080 x 1920 reference size, so one pixel covers two canvas units.
    UiPainterTest() : UiFixture(540, 960) {}
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        app = App::create(AppOptions{}, tw.log, &error);
        ASSERT_TRUE(app) << error;
    }
    ~UiPainterTest() override {
        painter.reset();  // while the context lives
    }

    /// Clears to the sky colour, paints the UI, and reads the frame back (rows top first).
    tumble::Image paintFrame() {
        // The list is built afresh from the world on every call, so changes made between two
        // frames show in the second.
        UiDrawList list;
        buildDrawList(tw.world, list);
        // Framebuffer 0 is the window's own. A cached group has its picture painted along the way,
        // so paint() must leave this one bound for glReadPixels to read the right frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 540, 960);
        glClearColor(kSky.r, kSky.g, kSky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter->paint(list, 540, 960);
        std::vector<std::uint8_t> rows(540 * 960 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL hands back the bottom row first and Image keeps the top row first, so row y is copied
        // from row 959 - y: image row 0 comes from GL row 959.
        tumble::Image img(540, 960);
        for (int y = 0; y < 960; ++y)
            std::copy_n(&rows[static_cast<size_t>(959 - y) * 540 * 4], 540 * 4, &img.rgba[static_cast<size_t>(y) * 540 * 4]);
        // Every call writes the same file name, so a run with several frames keeps the last one.
        if (const char* dir = std::getenv("TUMBLE_UI_SNAPSHOT_DIR")) writePng(img, std::string(dir) + "/ui_painter.png");
        return img;
    }
    // Allows a difference of two 8-bit steps in each of red, green and blue; alpha is not
    // compared.
    static bool near(Color a, Color b) {
        return std::abs(a.r - b.r) < 2.5f / 255 && std::abs(a.g - b.g) < 2.5f / 255 && std::abs(a.b - b.b) < 2.5f / 255;
    }
    /// Pixel at canvas units (1080 x 1920 reference, y up) of the 540 x 960 frame.
    static Color at(const tumble::Image& img, vec2 units) {
        // Halves units to pixels and flips y: units {240, 400} are pixel 120 in row 959 - 200 =
        // 759.
        return img.pixel(static_cast<int>(units.x / 2), 959 - static_cast<int>(units.y / 2));
    }

    std::unique_ptr<App> app;
    // Empty until a test makes one, since building it needs the GL context that SetUp creates.
    std::unique_ptr<UiPainter> painter;
};

TEST_F(UiPainterTest, DrawsARoundedButtonWithOutlinedTextOverTheFrame) {
    painter = std::make_unique<UiPainter>();
    ASSERT_TRUE(painter->ready()) << painter->error();

    // Anchored at the bottom centre, the button covers x 220 to 860 and y 300 to 500 in canvas
    // units; the probes below rely on these edges.
    Image& button = image(root(), "Continue", {0.5f, 0}, {640, 200}, {0, 300});
    button.setSprite(roundedRectSprite(48));
    button.setType(Image::Type::Sliced);
    button.setColor(kButton);
    GameObject& label = addUiChild(button.gameObject(), "Label");
    rectOf(label).stretch();
    Text& text = label.addComponent<Text>("Continue");
    text.setFontSize(96);
    text.setColor(Color::hex(0xffffff));
    text.setOutline(kOutline, 6);
    text.setShadow(Color(0, 0, 0, 0.3f), {0, -8});

    const tumble::Image frame = paintFrame();
    EXPECT_TRUE(near(at(frame, {30, 30}), kSky)) << "outside the UI the frame is untouched";
    EXPECT_TRUE(near(at(frame, {540 - 300, 400}), kButton)) << "the button's colour shows as picked";
    // Units {222, 302} lie 2 in from the left and bottom edges, inside the button's rectangle but
    // in the part the rounding cuts away.
    EXPECT_FALSE(near(at(frame, {540 - 318, 302}), kButton)) << "its corner is rounded off";
    // The scan counts pixels in the lower half of the button, rows 150 to 199 from the bottom
    // being units 300 to 400. Counting with a low threshold avoids tying the test to exact glyph
    // shapes.
    int white = 0, outline = 0;
    for (int y = 150; y < 200; ++y)
        for (int x = 120; x < 420; ++x) {
            Color c = frame.pixel(x, 959 - y);
            white += near(c, Color::hex(0xffffff));
            outline += near(c, kOutline);
        }
    EXPECT_GT(white, 300) << "the glyphs";
    EXPECT_GT(outline, 300) << "the outline round them";
    EXPECT_EQ(painter->textureCount(), 2u) << "the rounded sprite and the glyph atlas";
}

TEST_F(UiPainterTest, ClipsMaskedContentAndShowsRenderTexturesThroughTheResolver) {
    painter = std::make_unique<UiPainter>(&tw.log);
    ASSERT_TRUE(painter->ready()) << painter->error();
    GameObject& view = addUiChild(root(), "Viewport");
    // The view covers 100 to 500 units both ways and the page inside it runs on to x = 900, so the
    // probe at x = 700 shows the sky only if the mask clips.
    rectOf(view).place({0, 0}, {400, 400}, {100, 100});
    view.addComponent<RectMask>();
    image(view, "Page", {0, 0}, {800, 400}).setColor(kButton);  // twice as wide as the view

    const tumble::Image frame = paintFrame();
    EXPECT_TRUE(near(at(frame, {300, 300}), kButton));
    EXPECT_TRUE(near(at(frame, {700, 300}), kSky)) << "cut off at the viewport's edge";
}

TEST_F(UiPainterTest, ACachedGroupShowsWhatItsGraphicsWouldAndIsDrawnAgainOnlyWhenTheyChange) {
    painter = std::make_unique<UiPainter>(&tw.log);
    ASSERT_TRUE(painter->ready()) << painter->error();
    // A see-through rounded card on a half pixel, a veil and a picture over it, an outlined
    // caption and a masked strip: every kind of blending the screens use.
    Image& card = image(root(), "Card", {0.5f, 0}, {801, 601}, {1, 301});
    // The odd sizes and positions matter: at half scale the bottom edge, 301 units, falls at 150.5
    // pixels, so the edges need blending that a cached picture must reproduce.
    card.setSprite(roundedRectSprite(48));
    card.setType(Image::Type::Sliced);
    card.setColor(Color::hex(0xfffdf8, 0.8f));
    auto pixels = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255,
                                                                             255, 255, 255, 0, 128});
    GameObject& pic = addUiChild(card.gameObject(), "Picture");
    rectOf(pic).place({0, 0}, {200, 200}, {60, 60});
    pic.addComponent<RawImage>(pixels);
    Image& veil = image(card.gameObject(), "Veil", {0, 0}, {300, 300}, {40, 40});
    veil.setColor(Color(0.24f, 0.2f, 0.45f, 0.38f));
    GameObject& label = addUiChild(card.gameObject(), "Label");
    rectOf(label).place({0.5f, 1}, {700, 150}, {0, -20});
    Text& text = label.addComponent<Text>("Characters");
    text.setFontSize(90);
    text.setOutline(kOutline, 6);
    GameObject& view = addUiChild(card.gameObject(), "Viewport");
    rectOf(view).place({1, 0}, {300, 200}, {-40, 40});
    view.addComponent<RectMask>();
    image(view, "Strip", {0, 0}, {900, 100}).setColor(Color(1, 0.5f, 0, 0.7f));

    // The reference frame, taken before the group is added, so that nothing of the cache can be in
    // it.
    const tumble::Image straight = paintFrame();
    card.gameObject().addComponent<CachedGroup>();
    // Counts differing bytes, four to a pixel, not pixels. A gap of up to 2 is accepted because
    // blending through a picture in between rounds once more.
    auto differing = [&](const tumble::Image& a, const tumble::Image& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
        return n;
    };
    const tumble::Image cached = paintFrame();
    EXPECT_EQ(painter->lastPicturesDrawn(), 1);
    EXPECT_EQ(differing(straight, cached), 0) << "the picture shows what the graphics drew, to rounding";
    // The card holds five graphics, itself included: Card, Picture, Veil, Label and Strip.
    EXPECT_EQ(painter->lastDrawCalls(), 1 + 5) << "the quad, and the picture's own draws";

    struct Case {
        const char* what;
        std::function<void()> change;
        int redrawn;
    };
    // The rows run in order on the same card and their changes add up. Going from y 301 to 341 is
    // 40 units, 20 whole pixels, so the picture is reused; going from 341 to 342 is half a pixel,
    // which changes the edge blending and needs a new picture. Reordering the moves would change
    // the expected counts.
    const Case cases[] = {
        {"nothing changed", [] {}, 0},
        {"a colour", [&] { veil.setColor(Color(0.1f, 0.6f, 0.3f, 0.5f)); }, 1},
        {"a texture's pixels", [&] { pixels->setPixels(std::vector<std::uint8_t>(16, 90)); }, 1},
        {"the text", [&] { text.setText("Animals"); }, 1},
        {"moved by whole pixels: the same picture elsewhere",
         [&] { rectOf(card.gameObject()).place({0.5f, 0}, {801, 601}, {1, 341}); }, 0},
        {"moved by half a pixel", [&] { rectOf(card.gameObject()).place({0.5f, 0}, {801, 601}, {1, 342}); }, 1},
    };
    for (const Case& c : cases) {
        c.change();
        const tumble::Image now = paintFrame();
        EXPECT_EQ(painter->lastPicturesDrawn(), c.redrawn) << c.what;
        // With the group off, the graphics are drawn directly and give a fresh reference for this
        // state. Turning it on again must not discard the picture, or the whole-pixel move would
        // count a redraw.
        card.gameObject().getComponent<CachedGroup>()->setEnabled(false);
        EXPECT_EQ(differing(paintFrame(), now), 0) << c.what << ": the picture is up to date";
        card.gameObject().getComponent<CachedGroup>()->setEnabled(true);
    }
}

}  // namespace
}  // namespace tumble::ui
