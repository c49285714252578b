// The game's advertising: the interstitial cadence, retries on the game clock, the banner
// formats' start-up, and the rewarded ad's path to the skin manager.
#include <gtest/gtest.h>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/preferences.h"
#include "engine/platform/reachability.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_screen.h"
#include "game/content/main_scene.h"
#include "game/services/ad_banner_manager.h"
#include "game/services/ad_inste_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_rectangle_manager.h"
#include "game/services/ad_rewarded_ad_manager.h"
#include "game/skins/skin_manager.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

using ads::AdFormat;

// Every format gets its own pair of ids, Android first and iOS second, so a swapped format or
// platform shows up in the id that reaches the network. A fresh copy is returned per call, which
// lets a test compare against it later.
AdSettings testSettings() {
    AdSettings s;
    s.banner = {"a-banner", "i-banner"};
    s.rectangle = {"a-rect", "i-rect"};
    s.interstitial = {"a-inter", "i-inter"};
    s.reward = {"a-reward", "i-reward"};
    s.testDevices = {"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210"};
    return s;
}

// Brings up the ad managers in a test world with a scripted network, and leaves them with their
// first requests already answered. Both raw pointers refer to objects handed over to the world's
// set-up, so they are for use only while the fixture lives. Tests needing another start derive
// from it and pass different constructor arguments, since the test framework builds fixtures
// without any.
struct AdGame : ::testing::Test {
    test::TestWorld tw;
    test::ScriptedAdNetwork* net = nullptr;
    FakeReachability* reach = nullptr;

    explicit AdGame(bool online = true, bool fill = true) {
        ui::screen(tw.world).setSize(540, 960);
        tw.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
        reach = &static_cast<FakeReachability&>(
            tw.world.addService<Reachability>(std::make_unique<FakeReachability>(online)));
        auto n = std::make_unique<test::ScriptedAdNetwork>();
        // Taken before the move below, after which n is empty.
        net = n.get();
        // Has to be set before the step that starts the managers, because that step sends the
        // first requests and their answers depend on it.
        net->fill = fill;
        test::installAds(tw.world, std::move(n));
        tw.world.createObject("SkinManager").addComponent<SkinManager>();
        buildAdManager(tw.world, testSettings());
        tw.step();  // the managers start and request
        settle();
    }
    // Waits until the network has nothing left to answer, then steps once so the managers receive
    // the answers on the game's side. Without the step a load may be finished but not yet noticed.
    // A failed assertion here returns from this helper only, and the calling test goes on.
    void settle() {
        ASSERT_TRUE(net->quiet());
        tw.step();
    }
    AdManager& ads() { return *AdManager::Instance; }
    Ad_InsteManager& inste() { return *ads().insteManager; }
    Ad_RewardedAdManager& rewarded() { return *ads().rewardedAdManager; }
    // Null both when the full-screen ad does not exist and when its close button is there but
    // inactive, so a caller can tell from the result whether the ad may be closed yet.
    ui::Button* closeButton() {
        GameObject* c = tw.world.find("AdFullScreen/SafeArea/Close");
        return c && c->activeInHierarchy() ? c->getComponent<ui::Button>() : nullptr;
    }
    // Lets the ad run for the given game seconds, then closes it. The time must be long enough for
    // the close button to appear; for a rewarded ad it also decides whether the view counts, 3.1
    // being enough and 1.2 too short. The last step lets the close reach the managers.
    void closeFullScreen(double after) {
        tw.simulate(after);
        ASSERT_NE(closeButton(), nullptr);
        closeButton()->click();
        tw.step();
    }
    std::vector<std::string> infoLines(std::string_view containing) const {
        std::vector<std::string> out;
        for (const auto& l : tw.log.lines())
            if (l.text.find(containing) != std::string::npos) out.push_back(l.text);
        return out;
    }
};

// The turn is counted whether or not an ad can be shown. In the fourth row the turn comes with
// nothing loaded, and the fifth row still logs 1 again: a missed turn is spent, not carried over
// to the next stage end.
TEST_F(AdGame, EverySecondStageEndIsAnInterstitialTurnLoadedOrNot) {
    // Each row: one stage end; whether an interstitial is loaded then; what the log says.
    struct End {
        bool loaded;
        const char* check;
        bool turn;
    } ends[] = {
        {true, "CheckInterstitial 1", false}, {true, "CheckInterstitial 2", true},
        {true, "CheckInterstitial 1", false}, {false, "CheckInterstitial 2", true},
        {false, "CheckInterstitial 1", false}, {true, "CheckInterstitial 2", true},
    };
    int shown = 0;
    for (const End& e : ends) {
        // Puts the manager in the unloaded state for this row only; the request at the end of the
        // loop body fills it again.
        if (!e.loaded) inste().current()->destroy();
        tw.log.clear();
        ads().CheckInterstitial();
        std::vector<std::string> expected{e.check};
        if (e.turn) expected.push_back("show interstitial called");
        if (e.turn && !e.loaded) expected.push_back("Interstitial is not loaded.");
        std::vector<std::string> lines;
        for (const auto& l : tw.log.lines()) lines.push_back(l.text);
        // Compares the entire log since the clear, so an unexpected extra line fails as well as a
        // missing one.
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(ads().adShowing(), e.turn && e.loaded);
        if (ads().adShowing()) {
            ++shown;
            closeFullScreen(2.1);
            settle();
        }
        if (!e.loaded) inste().RequestInterstitial(), settle();
    }
    // The second and the sixth row, the two turns that had an ad loaded.
    EXPECT_EQ(shown, 2);
}

TEST_F(AdGame, ClosingAnInterstitialOrARewardedAdLoadsTheNextAtOnce) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        // Counts requests so far, the one from start-up included, so the checks below look at the
        // difference.
        const int before = net->count(f);
        if (f == AdFormat::Interstitial)
            ads().ShowInterstitial();
        else
            ads().ShowRewardedAd();
        ASSERT_TRUE(ads().adShowing());
        tw.step();
        EXPECT_EQ(net->count(f), before) << "nothing new while it is up";
        closeFullScreen(2.1);
        // The close and the new request both fall within the single step that closeFullScreen
        // takes after the click. The answer to that request needs the settle below.
        EXPECT_EQ(net->count(f), before + 1) << "requested in the frame the close arrived";
        settle();
        EXPECT_TRUE(f == AdFormat::Interstitial ? inste().current()->isLoaded() : rewarded().current()->isLoaded());
    }
}

struct AdGameNoFill : AdGame {
    AdGameNoFill() : AdGame(true, false) {}
};

TEST_F(AdGameNoFill, FailedLoadsRetryAfterFiveAndTenSecondsOfGameTimeUntilOneFills) {
    // The shorter delay comes first on purpose. When the interstitial retries at 5 seconds the
    // rewarded ad is still waiting, so its count is still 1 when its own turn in the loop asserts
    // that.
    struct Format {
        AdFormat format;
        double delay;
    } formats[] = {{AdFormat::Interstitial, 5}, {AdFormat::Rewarded, 10}};
    const double failedAt = tw.now();  // the first answers arrived in the last frame
    for (const Format& f : formats) {
        SCOPED_TRACE(ads::formatName(f.format));
        const int first = net->count(f.format);
        ASSERT_EQ(first, 1);
        double retriedAt = -1;
        ASSERT_TRUE(test::pumpUntil([&] { tw.step(); }, [&] {
            // Keeps the time of the first frame that shows a new request. Both delays are measured
            // from the same failure, and one and a half frames of slack cover the rounding to
            // whole frames.
            if (net->count(f.format) > first && retriedAt < 0) retriedAt = tw.now();
            return retriedAt >= 0;
        }, 10));
        EXPECT_NEAR(retriedAt - failedAt, f.delay, 1.5 / 60);
    }
    settle();  // the retries' no-fill answers arrive, and the next retries are due 5 and 10 s on
    net->fill = true;
    // Frames wait real time here: a retry's answer comes from the network's thread, and
    // game time run ahead of it would move the next retry past any fixed span.
    ASSERT_TRUE(test::pumpUntil([&] { tw.step(); }, [&] {
        return inste().current()->isLoaded() && rewarded().current()->isLoaded();
    }, 10));
    settle();
    const int interstitials = net->count(AdFormat::Interstitial), rewards = net->count(AdFormat::Rewarded);
    // Twice the longer delay, so a retry left scheduled after a successful load would have fired
    // by now.
    tw.simulate(20);
    EXPECT_EQ(net->count(AdFormat::Interstitial), interstitials) << "a filled load is not retried";
    EXPECT_EQ(net->count(AdFormat::Rewarded), rewards);
}

TEST_F(AdGame, BannerAndRectangleWaitLoadedAndHiddenWithTheDeploymentsIds) {
    EXPECT_TRUE(ads().bannerIsRequested);
    EXPECT_TRUE(ads().rectangleIsRequested);
    // The rectangle is requested as a banner of another size, so the two share one format count.
    ASSERT_EQ(net->count(AdFormat::Banner), 2);
    // Covers the full-screen formats' fetches too, not just the two banners.
    for (const auto& f : net->fetches) {
        EXPECT_EQ(f.request.testDevices, testSettings().testDevices) << f.unitId;
        EXPECT_TRUE(f.unitId.starts_with("a-")) << "the Android unit is the one passed on: " << f.unitId;
    }
    auto& banner = *ads().bannerManager;
    auto& rect = *ads().rectangleManager;
    ASSERT_TRUE(banner.bannerView && rect.bannerView);
    EXPECT_TRUE(banner.bannerView->isLoaded());
    EXPECT_FALSE(banner.bannerView->isVisible());
    EXPECT_EQ(rect.bannerView->size(), ads::AdSize::mediumRectangle());
    ads().ShowBanner();
    ads().ShowRectangle();
    EXPECT_TRUE(banner.bannerView->isVisible());
    EXPECT_TRUE(rect.bannerView->isVisible());
    ads().HideBanner();
    ads().HideRectangle();
    EXPECT_FALSE(banner.bannerView->isVisible() || rect.bannerView->isVisible());
}

TEST_F(AdGame, TheOfferOfANewCharacterPutsTheCentredAdAwayAndLeavesTheBanner) {
    // The clear panel shows both; the offer that may open on it lies under the centred ad.
    ads().ShowBanner();
    ads().ShowRectangle();
    // Opening the offer has to hide the rectangle by itself; nothing in the test asks for that.
    SkinManager::Instance->showOfferSkinPanel(1);
    EXPECT_FALSE(ads().rectangleManager->bannerView->isVisible());
    EXPECT_TRUE(ads().bannerManager->bannerView->isVisible());
}

struct AdGameOffline : AdGame {
    AdGameOffline() : AdGame(false) {}
};

TEST_F(AdGameOffline, WithNoConnectionAtStartTheBannersAreNeverRequested) {
    EXPECT_TRUE(tw.log.contains("No internet to request banner."));
    EXPECT_TRUE(tw.log.contains("No internet to request rectangle."));
    EXPECT_FALSE(ads().bannerIsRequested);
    EXPECT_FALSE(ads().rectangleIsRequested);
    EXPECT_FALSE(AdManager::CheckInternet());
    // Connection state is read at each CheckInternet call, so the answer changes at once, yet the
    // banners' decision was made at start and is not taken again.
    reach->setReachable(true);
    EXPECT_TRUE(AdManager::CheckInternet());
    tw.simulate(2);
    EXPECT_EQ(net->count(AdFormat::Banner), 0) << "not until the game restarts";
    tw.log.clear();
    // Showing or hiding a format that was never requested still has to run through and log the
    // call, so game code need not ask first.
    ads().ShowBanner();
    ads().HideRectangle();
    EXPECT_TRUE(tw.log.contains("show banner called"));
    EXPECT_TRUE(tw.log.contains("hide rectangle called"));
    EXPECT_EQ(net->count(AdFormat::Interstitial), 1) << "the full-screen formats are requested regardless";
}

// The rows share one skin manager and one set of preferences, so each count builds on the row
// before. Closing early leaves 0, watching gives 1, watching with nothing pending stays at 1, and
// watching for a pending skin again gives 2.
TEST_F(AdGame, AWatchedRewardedAdCreditsThePendingAnimalSkinOnce) {
    SkinManager& skins = *SkinManager::Instance;
    Preferences& prefs = *tw.world.service<Preferences>();
    struct Try {
        bool pending;
        bool watch;
        int countAfter;
    } tries[] = {{true, false, 0}, {true, true, 1}, {false, true, 1}, {true, true, 2}};
    for (const Try& t : tries) {
        SCOPED_TRACE(testing::Message() << t.pending << t.watch);
        if (t.pending)
            skins.showRewardedAdFor({PendingReward::Kind::AnimalAd, 2});  // asks AdManager
        else
            ads().ShowRewardedAd();
        ASSERT_TRUE(ads().adShowing());
        closeFullScreen(t.watch ? 3.1 : 1.2);
        tw.step();
        EXPECT_EQ(prefs.getInt("ANIMAL_SKIN_2_ADCOUNT", 0), t.countAfter);
        // This matters for the third row: a reward left over from an earlier try would be credited
        // there, although that ad was not shown for any skin.
        EXPECT_EQ(skins.pendingReward(), PendingReward{}) << "credited or forgotten, never kept";
        settle();
    }
    // Only the second and fourth rows complete a credit.
    EXPECT_EQ(tw.log.count("unlockAnimalSkinRewardAdComplete"), 2);
    EXPECT_TRUE(tw.log.contains("rewarded ad paid nothing: Video closed early"));
}

TEST_F(AdGameNoFill, TappingForARewardWithNoneLoadedCreditsNothing) {
    SkinManager& skins = *SkinManager::Instance;
    tw.log.clear();
    skins.showRewardedAdFor({PendingReward::Kind::AnimalAd, 1});
    // Read before any step, so both lines must be written within the call itself. The later
    // message about nothing being paid spells the words differently and would not match this
    // search.
    EXPECT_EQ(infoLines("RewardAd"), (std::vector<std::string>{"show RewardAd called", "RewardAd is not loaded."}));
    tw.step(3);
    EXPECT_FALSE(ads().adShowing());
    EXPECT_TRUE(tw.log.contains("rewarded ad paid nothing: No video available right now"));
    EXPECT_EQ(skins.getAnimalAdCount(1), 0);
}

}  // namespace
}  // namespace tumble
