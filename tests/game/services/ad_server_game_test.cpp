// The game's ad managers against the real ad server on loopback.
#include <gtest/gtest.h>

#include "engine/ads/http_ad_network.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/reachability.h"
#include "engine/ui/ui_screen.h"
#include "game/content/main_scene.h"
#include "game/services/ad_inste_manager.h"
#include "game/services/ad_manager.h"
#include "game/skins/skin_manager.h"
#include "tests/support/ad_server_process.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(AdServerGame, AnInterstitialWithNoFillIsRetriedFiveSecondsLaterAndThenFills) {
    test::AdServerProcess server({"--fault", "nofill"});
    ASSERT_FALSE(server.url().empty());
    test::TestWorld tw;
    ui::screen(tw.world).setSize(540, 960);
    tw.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
    tw.world.addService<Reachability>(std::make_unique<FakeReachability>(true));
    // The unique_ptr is handed to installAds, so net is a borrowed pointer. It is kept in the
    // concrete type because settle polls busy() on it.
    auto* net = &static_cast<ads::HttpAdNetwork&>(
        test::installAds(tw.world, std::make_unique<ads::HttpAdNetwork>(server.url())).network());
    tw.world.createObject("SkinManager").addComponent<SkinManager>();
    AdSettings settings;
    settings.interstitial.android = "inter-unit";
    buildAdManager(tw.world, settings);
    tw.step();
    // The server answers in real time while the world runs on simulated time. This waits until no
    // request is in flight, then runs one frame so the game can act on the answers.
    auto settle = [&] {
        ASSERT_TRUE(test::pumpUntil([] {}, [&] { return net->busy() == 0; }));
        tw.step();
    };
    settle();
    Ad_InsteManager& inste = *AdManager::Instance->insteManager;
    EXPECT_FALSE(inste.current()->isLoaded());
    // A baseline, not a fixed number: the checks below only ask whether more requests arrived
    // after this point.
    const long asked = server.stat("requests");
    // Lifted before the wait, so the retry meets a server that can fill it.
    ASSERT_TRUE(server.setFault("none"));
    // The two waits bracket the delay: 4.9 s must send nothing, and 4.9 + 0.2 = 5.1 s must have
    // sent the retry.
    tw.simulate(4.9);
    EXPECT_EQ(server.stat("requests"), asked) << "not before five seconds";
    tw.simulate(0.2);
    settle();
    EXPECT_GT(server.stat("requests"), asked);
    ASSERT_NE(inste.current(), nullptr);
    EXPECT_TRUE(inste.current()->isLoaded());
    // Emptied so the not-loaded check covers just the two calls below.
    tw.log.clear();
    AdManager::Instance->CheckInterstitial();
    AdManager::Instance->CheckInterstitial();
    EXPECT_TRUE(AdManager::Instance->adShowing());
    EXPECT_FALSE(tw.log.contains("Interstitial is not loaded."));
}

}  // namespace
}  // namespace tumble
