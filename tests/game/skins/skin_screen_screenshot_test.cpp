// The skin screen and its panels drawn in a real window on the offscreen driver: the
// portraits are pictures of their skins, and each screen is a finished picture. With
// TUMBLE_SHOT_DIR set the frames are also written there as PNGs, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/png_file.h"
#include "engine/render/window_capture.h"
#include "game/app/install_services.h"
#include "game/content/main_scene.h"
#include "game/skins/page_scroll_rect.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"
#include "game/stage/stage_manager.h"
#include "tests/game/stage/stage_session_fixture.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

struct Step {
    long frame;
    std::function<void(World&)> act;  // before the frame is captured
    std::string shot;                 // captured when not empty
};

/// Runs the main scene in an offscreen window, acting and capturing at the given frames.
std::map<std::string, Image> play(const std::vector<Step>& steps, long frames, RecordingLog& log,
                                  std::unique_ptr<Preferences> prefs) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AppOptions options;
    options.frames = frames;
    std::string error;
    auto app = App::create(options, log, &error);
    EXPECT_TRUE(app) << error;
    std::map<std::string, Image> shots;
    if (!app) return shots;
    World world(&log);
    installServices(world, *app, log, std::move(prefs), 7);
    app->beforePresent().connect([&] {
        for (const Step& s : steps)
            if (s.frame == app->framesRun() && !s.shot.empty())
                shots[s.shot] = captureWindow(app->pixelWidth(), app->pixelHeight());
    });
    world.updateSignal().connect([&] {
        for (const Step& s : steps)
            if (s.frame == app->framesRun() + 1 && s.act) s.act(world);
    });
    MainSceneContent content;
    content.stageList = test::shippedCatalog().templates;
    world.loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
    app->run(world);
    if (const char* dir = std::getenv("TUMBLE_SHOT_DIR"))
        for (auto& [name, img] : shots) writePng(img, std::string(dir) + "/" + name + ".png");
    return shots;
}

/// Distinct colours (5 bits a channel) in a rectangle of the picture, rows from the top.
size_t colours(const Image& img, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> seen;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Color c = img.pixel(x, y);
            seen.insert(std::uint32_t(c.r * 31) << 10 | std::uint32_t(c.g * 31) << 5 | std::uint32_t(c.b * 31));
        }
    return seen.size();
}

SkinManager& skins() { return *SkinManager::Instance; }

TEST(SkinScreenShots, PortraitsShowTheirSkinsOnBothTabsAndBothPages) {
    RecordingLog log;
    auto prefs = std::make_unique<MemoryPreferences>();
    prefs->setInt("COIN_NUM", 900);
    prefs->setInt("SKIN_3_UNLOCKED", 1);
    prefs->setInt("ANIMAL_SKIN_2_ADCOUNT", 2);
    const std::vector<Step> steps = {
        {20, [](World&) { skins().showSkinPanel(); }, ""},
        {24, nullptr, "skins_page0"},
        {25, [](World&) { skins().skinPanel->pageScrollRect->movePageTo(1, false); }, ""},
        {28, nullptr, "skins_page1"},
        {29, [](World&) { skins().getRandomSkin(); }, ""},
        {40, nullptr, "skins_draw"},
        {41, [](World&) { skins().hideNewSkinPnl(); skins().showSkinUnlockPnl(20); }, ""},
        {44, nullptr, "skins_unlock_panel"},
        {45, [](World&) { skins().skinUnlockPnl->hidePanel(); skins().showOfferSkinPanel(5); }, ""},
        {50, nullptr, "skins_offer"},
        {51, [](World&) { skins().hideOfferSkinPnl(); skins().rewardedAdFailed("No video available right now"); }, ""},
        {54, nullptr, "skins_ad_failed"},
        {55, [](World&) {
             skins().skinPanel->CharacterSkin->setActive(false);
             skins().skinPanel->AnimalSkin->setActive(true);
             StageManager::Instance->moveCamToAnimalPos(true);
         }, ""},
        {100, nullptr, "skins_animals"},
        {101, [](World&) { skins().addAnimalAdCount(2); skins().addAnimalAdCount(2); }, ""},
        {130, nullptr, "skins_new_animal"},
    };
    std::map<std::string, Image> shots = play(steps, 130, log, std::move(prefs));
    ASSERT_EQ(shots.size(), 8u);
    for (auto& [name, img] : shots) {
        ASSERT_EQ(img.width, 540) << name;
        EXPECT_GT(colours(img, 0, 0, img.width, img.height), 60u) << name << " is blank or flat";
    }
    // A portrait is a picture with a figure on its backdrop, not one flat colour: the first
    // button of the first page (skin 0) and of the second (skin 12).
    EXPECT_GT(colours(shots["skins_page0"], 40, 540, 140, 640), 12u);
    EXPECT_GT(colours(shots["skins_page1"], 40, 540, 140, 640), 12u);
    EXPECT_FALSE(log.contains("GL error", LogLevel::Error));
}

}  // namespace
}  // namespace tumble
