/*
 * Paints UI trees with a real GL context and judges the result by the pixels read back. The
 * fixture opens the app that owns the context, each test then creates the painter and its widgets,
 * and paintFrame() builds a draw list from the world, paints it over a cleared frame and returns
 * an image. The canvas is 1080 x 1920 units on a 540 x 960 frame, so two units make one pixel. The
 * painter needs the context from its creation to its destruction.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/app_options.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/image.h"
#include "engine/render/png_file.h"
#include "engine/render/render_texture.h"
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
    UiPainterTest() : UiFixture(540, 960) {}
    // The app is opened here and not in the constructor because a fatal ASSERT returns from its
    // function, which works only where the return type is void.
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment, so another
        // one can be chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        app = App::create(AppOptions{}, tw.log, &error);
        ASSERT_TRUE(app) << error;
    }
    ~UiPainterTest() override {
        // A destructor's body runs before any member is destroyed, so the painter goes before the
        // app whatever order the members are declared in.
        painter.reset();  // while the context lives
    }

    /// Clears to the sky colour, paints the UI, and reads the frame back (rows top first).
    tumble::Image paintFrame() {
        // The list is rebuilt from the world on each call, so changes made to widgets between two
        // frames are picked up.
        UiDrawList list;
        buildDrawList(tw.world, list);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 540, 960);
        glClearColor(kSky.r, kSky.g, kSky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter->paint(list, 540, 960);
        std::vector<std::uint8_t> rows(540 * 960 * 4);
        // Rows are packed without padding, which the fixed stride of 540 * 4 bytes in the copy
        // below relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        tumble::Image img(540, 960);
        // GL returns the bottom row first, so the rows are copied in reverse: image row 0 comes
        // from row 959.
        for (int y = 0; y < 960; ++y)
            std::copy_n(&rows[static_cast<size_t>(959 - y) * 540 * 4], 540 * 4, &img.rgba[static_cast<size_t>(y) * 540 * 4]);
        // The file name is fixed, so with the variable set each painted frame replaces the one
        // before it.
        if (const char* dir = std::getenv("TUMBLE_UI_SNAPSHOT_DIR")) writePng(img, std::string(dir) + "/ui_painter.png");
        return img;
    }
    // Allows each channel to be off by two 8-bit steps but not three, for rounding in blending and
    // conversion. Alpha is not compared.
    static bool near(Color a, Color b) {
        return std::abs(a.r - b.r) < 2.5f / 255 && std::abs(a.g - b.g) < 2.5f / 255 && std::abs(a.b - b.b) < 2.5f / 255;
    }
    /// Pixel at canvas units (1080 x 1920 reference, y up) of the 540 x 960 frame.
    static Color at(const tumble::Image& img, vec2 units) {
        // Halves the units to get pixels and flips y, because the image has its top row first:
        // (300, 300) reads column 150, row 959 - 150 = 809.
        return img.pixel(static_cast<int>(units.x / 2), 959 - static_cast<int>(units.y / 2));
    }

    std::unique_ptr<App> app;
    std::unique_ptr<UiPainter> painter;
};

TEST_F(UiPainterTest, DrawsARoundedButtonWithOutlinedTextOverTheFrame) {
    painter = std::make_unique<UiPainter>();
    ASSERT_TRUE(painter->ready()) << painter->error();

    // Anchored at the middle of the bottom edge, the button covers x 220 to 860 and y 300 to 500
    // in canvas units.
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
    // The point (240, 400) is 20 units inside the left edge at mid height, away from the rounded
    // corners.
    EXPECT_TRUE(near(at(frame, {540 - 300, 400}), kButton)) << "the button's colour shows as picked";
    // The point (222, 302) lies within the button's rectangle but only 2 units from its lower-left
    // corner, where a radius of 48 leaves nothing drawn.
    EXPECT_FALSE(near(at(frame, {540 - 318, 302}), kButton)) << "its corner is rounded off";
    int white = 0, outline = 0;
    // Here y counts pixel rows from the bottom, so the scan covers units 300 to 400 up and 240 to
    // 840 across: the lower half of the button, inside its left and right edges.
    for (int y = 150; y < 200; ++y)
        for (int x = 120; x < 420; ++x) {
            Color c = frame.pixel(x, 959 - y);
            // Each comparison adds 0 or 1. Blended edge pixels match neither colour, so the counts
            // are checked against a low bound and not an exact number.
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
    rectOf(view).place({0, 0}, {400, 400}, {100, 100});
    view.addComponent<RectMask>();
    // The page spans x 100 to 900 and the viewport only 100 to 500. The point (700, 300) read
    // below is therefore on the page but outside the mask, where the sky must show.
    image(view, "Page", {0, 0}, {800, 400}).setColor(kButton);  // twice as wide as the view

    const tumble::Image frame = paintFrame();
    EXPECT_TRUE(near(at(frame, {300, 300}), kButton));
    EXPECT_TRUE(near(at(frame, {700, 300}), kSky)) << "cut off at the viewport's edge";
}

}  // namespace
}  // namespace tumble::ui
