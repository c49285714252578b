// The frame watch and its overlay on a headless run: every frame the App runs is counted,
// the first frame's time is kept, and the overlay shows the figures.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/frame_overlay.h"
#include "engine/platform/frame_watch.h"
#include "engine/platform/sdl_app.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(FrameWatch, CountsEveryFrameTheAppRunsAndTheOverlayShowsTheFigures) {
    test::TestWorld tw;
    AppOptions o;
    o.headless = true;
    o.frames = 40;
    std::string error;
    auto app = App::create(o, tw.log, &error);
    ASSERT_TRUE(app) << error;
    FrameWatch watch(tw.world, *app, {});
    showFrameOverlay(tw.world, watch);
    app->run(tw.world);

    const FrameSummary s = watch.summary();
    EXPECT_EQ(s.frames, 40);
    ASSERT_TRUE(s.firstFrameSeconds);
    EXPECT_GT(*s.firstFrameSeconds, 0);
    EXPECT_GE(s.longestMs, s.medianMs);
    EXPECT_EQ(s.tier, "none (headless)");

    GameObject* overlay = tw.world.find("FrameOverlay");
    ASSERT_TRUE(overlay);
    ui::Text* text = overlay->getComponentInChildren<ui::Text>();
    ASSERT_TRUE(text);
    for (const char* part : {" ms", "p99", "draws", "tris", "headless"})
        EXPECT_NE(text->text().find(part), std::string::npos) << part << " in '" << text->text() << "'";
}

}  // namespace
}  // namespace tumble
