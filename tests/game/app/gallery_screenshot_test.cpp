#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/world.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/renderer.h"
#include "engine/render/window_capture.h"
#include "game/app/install_services.h"
#include "game/content/gallery_scene.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

struct Drawn {
    Image shot;
    int drawCalls = 0;
    RecordingLog log;
};

// Runs the gallery for `frames` scripted frames in a real window on the offscreen driver
// (Mesa, no X server) and captures the last one, interface included.
void drawGallery(long frames, Drawn& out) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AppOptions options;
    options.frames = frames;
    std::string error;
    auto app = App::create(options, out.log, &error);
    ASSERT_TRUE(app) << error;
    World world(&out.log);
    installServices(world, *app, out.log, std::make_unique<MemoryPreferences>(), 7);
    ASSERT_NE(world.service<Renderer>(), nullptr);
    app->beforePresent().connect([&] {
        if (app->framesRun() == frames) out.shot = captureWindow(app->pixelWidth(), app->pixelHeight());
    });
    world.loadScene({"gallery", [](World& w) { buildGalleryScene(w); }});
    app->run(world);
    out.drawCalls = world.service<Renderer>()->stats().drawCalls;
}

// The frame must be a picture, not a blank or a single colour, with the UI over the scene.
TEST(GalleryScreenshot, TheWindowShowsTheSceneAndTheInterface) {
    Drawn d;
    drawGallery(20, d);
    const Image& shot = d.shot;
    const int drawCalls = d.drawCalls;
    RecordingLog& log = d.log;
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_GT(drawCalls, 5);
    EXPECT_LE(drawCalls, 150);

    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const std::uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
            ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    EXPECT_GT(colours.size(), 50u) << "a blank or flat frame";
    int most = 0;
    for (auto& [c, n] : colours) most = std::max(most, n);
    EXPECT_LT(most, (shot.width / 4) * (shot.height / 4) / 2) << "one colour fills half the frame";

    // The white caption "STAGE 1" sits near the top centre, over the cream back wall.
    int whiteish = 0;
    for (int y = 40; y < 130; ++y)
        for (int x = 150; x < 390; ++x) {
            Color c = shot.pixel(x, y);
            whiteish += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    EXPECT_GT(whiteish, 300) << "the caption text is missing";

    // The portrait in the top-right frame is a camera's render texture shown by a raw image:
    // its warm background (0xffe6a8) and the figure must be there, not an empty frame.
    int backdrop = 0, figure = 0;
    for (int y = 312; y < 404; ++y)
        for (int x = 422; x < 514; ++x) {
            Color c = shot.pixel(x, y);
            bool warm = std::abs(c.r - 1.0f) < 0.03f && std::abs(c.g - 0.902f) < 0.03f && std::abs(c.b - 0.659f) < 0.03f;
            backdrop += warm;
            figure += !warm && !(c.r > 0.97f && c.g > 0.97f && c.b > 0.97f);
        }
    EXPECT_GT(backdrop, 2000) << "the render texture is not shown";
    EXPECT_GT(figure, 500) << "the portrait shows no character";
    EXPECT_FALSE(log.contains("GL error", LogLevel::Error));
}

// Scripted frames run on the virtual clock, so the same frame is the same picture every time
// (particles included): what golden images need.
TEST(GalleryScreenshot, TheSameScriptedFrameIsTheSamePicture) {
    Drawn a, b;
    drawGallery(12, a);
    drawGallery(12, b);
    ASSERT_FALSE(a.shot.empty());
    EXPECT_TRUE(a.shot.rgba == b.shot.rgba);
}

}  // namespace
}  // namespace tumble
