// The full-screen ad as a player sees it: drawn in a real window on the offscreen driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ads/embedded_ad_network.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/png_file.h"
#include "engine/render/window_capture.h"
#include "engine/sched/scheduler.h"
#include "game/app/install_services.h"
#include "game/content/gallery_scene.h"

namespace tumble {
namespace {

// Runs the real app loop on a gallery scene, opens an interstitial part way through, captures the
// last frame and checks areas of it by colour.
TEST(AdScreenshot, AnInterstitialDimsTheGameAndShowsItsMarkedCardAndCloseControl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AppOptions options;
    // The ad opens after 20 frames. At 60 frames a second the 2 s wait takes 120 more, which
    // leaves 20 to spare; a later opening needs a larger count here.
    options.frames = 160;  // the close control shows after 2 s
    RecordingLog log;
    std::string error;
    auto app = App::create(options, log, &error);
    ASSERT_TRUE(app) << error;
    // Kept outside the block so that the picture outlives the world. The block ends the world
    // while the app it uses is still alive.
    Image shot;
    {
        World world(&log);
        installServices(world, *app, log, std::make_unique<MemoryPreferences>(), 7);
        ads::EmbeddedAdSettings s;
        s.latency = 0;
        auto& layer = world.addService<ads::MobileAds>(
            std::make_unique<ads::MobileAds>(world, std::make_unique<ads::EmbeddedAdNetwork>(s, [] { return true; })));
        ads::InterstitialAd ad(layer, "inter");
        ad.loadAd({});
        // The callback refers to ad, which has to stay in scope until run() returns.
        world.scheduler().afterFrames(20, [&] { EXPECT_TRUE(ad.show()); });
        // The capture happens before the buffers are swapped, since the back buffer's contents are
        // not guaranteed afterwards.
        app->beforePresent().connect([&] {
            if (app->framesRun() == *options.frames) shot = captureWindow(app->pixelWidth(), app->pixelHeight());
        });
        world.loadScene({"gallery", [](World& w) { buildGalleryScene(w); }});
        app->run(world);
        EXPECT_TRUE(layer.fullScreenAdShowing());
    }
    // Stops here if no frame was captured, before any pixel is read.
    ASSERT_EQ(shot.width, 540);
    writePng(shot, std::string(TUMBLE_BINARY_DIR) + "/ad_interstitial.png");
    const Color corner = shot.pixel(4, 480);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the backdrop dims the game";
    // The card is the first house ad: a warm white face, an orange band.
    const Color face = shot.pixel(270, 640);
    EXPECT_GT(face.r, 0.9f);
    EXPECT_GT(face.g, 0.85f);
    int yellow = 0, white = 0;
    // Scans the top 300 rows, and counts white only right of column 440.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Color p = shot.pixel(x, y);
            yellow += p.r > 0.9f && p.g > 0.65f && p.g < 0.85f && p.b < 0.2f;  // the "Ad" mark
            white += p.r > 0.85f && p.g > 0.85f && p.b > 0.85f && x > 440;    // the close disc
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace tumble
