// Interstitials and rewarded ads on screen: events on the main loop, the stopped game
// clock, the close control's delay, and the reward paid only for a full watch.
#include <gtest/gtest.h>

#include "engine/ads/full_screen_ad.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_screen.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble::ads {
namespace {

// Drives interstitial and rewarded ads through a scripted network in a simulated world, comparing
// what a call changes at once with what reaches the handlers on a later frame. A test connects its
// handlers, loads an ad, settles so that the answer is delivered, shows it, lets time pass and
// clicks the close control found in the scene. The showing flag reacts immediately, while events
// and the removal of the screen's object need further steps.
struct AdFullScreen : ::testing::Test {
    tumble::test::TestWorld tw;
    tumble::test::ScriptedAdNetwork* net = nullptr;
    MobileAds* ads = nullptr;
    std::vector<std::string> events;
    std::vector<bool> showingChanges;

    AdFullScreen() {
        ui::screen(tw.world).setSize(540, 960);
        auto n = std::make_unique<tumble::test::ScriptedAdNetwork>();
        net = n.get();
        ads = &tumble::test::installAds(tw.world, std::move(n));
        ads->fullScreenAdChanged().connect([this](bool on) { showingChanges.push_back(on); });
    }
    template <class Ad>
    void record(Ad& ad) {
        ad.onAdLoaded().connect([this] { events.push_back("loaded"); });
        ad.onAdOpening().connect([this] { events.push_back("opening"); });
        ad.onAdClosed().connect([this] { events.push_back("closed"); });
    }
    // A failed assertion leaves only this helper, not the test that called it, and the frame is
    // then not stepped.
    void settle() {
        ASSERT_TRUE(net->quiet());
        tw.step();
    }
    // Null covers both a missing and an inactive control. The button is looked up afresh each time
    // because its object goes away with the ad's screen.
    ui::Button* closeButton() {
        GameObject* c = tw.world.find("AdFullScreen/SafeArea/Close");
        return c && c->activeInHierarchy() ? c->getComponent<ui::Button>() : nullptr;
    }
};

TEST_F(AdFullScreen, AnInterstitialStopsGameTimeAndOffersItsCloseAfterTheDelay) {
    InterstitialAd ad(*ads, "inter");
    record(ad);
    ad.loadAd({});
    settle();
    ASSERT_TRUE(ad.isLoaded());
    const double gameTime = tw.now();
    ASSERT_TRUE(ad.show());
    EXPECT_TRUE(ads->fullScreenAdShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"})) << "opening comes at the next delivery";
    tw.step();
    EXPECT_EQ(events.back(), "opening");
    EXPECT_EQ(net->tracked(AdTrack::Impression), 1);
    // The close delay runs on while tw.now() stands still, so it cannot be counted in game time.
    // The 0.6 s added below brings it to 2.1 s, just past the two seconds.
    tw.simulate(1.5);
    EXPECT_EQ(closeButton(), nullptr) << "no close control before two seconds";
    EXPECT_DOUBLE_EQ(tw.now(), gameTime) << "the game's clock stands still under the ad";
    tw.simulate(0.6);
    ASSERT_NE(closeButton(), nullptr);
    EXPECT_FALSE(ad.show()) << "shown once";
    closeButton()->click();
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_EQ(tw.world.time().timeScale(), 1.0f);
    tw.step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(showingChanges, (std::vector<bool>{true, false}));
    EXPECT_GT(tw.now(), gameTime) << "and runs again after it";
    tw.step();
    EXPECT_EQ(tw.world.find("AdFullScreen"), nullptr);
}

TEST_F(AdFullScreen, ARewardIsPaidOnlyForAFullWatch) {
    // The early close goes first because the network's tally spans both passes: it must read 0,
    // then 1, and a reward tracked in the first pass would make the second read 2.
    for (bool watchToTheEnd : {false, true}) {
        SCOPED_TRACE(watchToTheEnd ? "watched" : "closed early");
        RewardedAd ad(*ads, "reward");
        int rewards = 0;
        ad.onUserEarnedReward().connect([&](const Reward&) { ++rewards; });
        ad.loadAd({});
        settle();
        ASSERT_TRUE(ad.show());
        tw.simulate(watchToTheEnd ? 3.2 : 1.5);  // the scripted creative runs 3 s
        ASSERT_NE(closeButton(), nullptr);
        closeButton()->click();
        tw.step(2);
        EXPECT_EQ(rewards, watchToTheEnd ? 1 : 0);
        EXPECT_EQ(net->tracked(AdTrack::Reward), watchToTheEnd ? 1 : 0);
        EXPECT_FALSE(ads->fullScreenAdShowing());
    }
}

TEST_F(AdFullScreen, ShowingARewardedAdThatIsNotLoadedFailsToShow) {
    net->fill = false;
    RewardedAd ad(*ads, "reward");
    std::vector<AdError::Code> failures;
    ad.onAdFailedToShow().connect([&](const AdError& e) { failures.push_back(e.code); });
    // Refused before any load, and again after a load without fill; these two refusals are the two
    // failures counted below.
    EXPECT_FALSE(ad.show());
    ad.loadAd({});
    settle();
    EXPECT_FALSE(ad.show());
    tw.step();
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(ads->fullScreenAdShowing());
}

TEST_F(AdFullScreen, AClosedHandlerMayReplaceTheAdThatRaisedIt) {
    auto ad = std::make_unique<InterstitialAd>(*ads, "inter");
    int replaced = 0;
    // A replacement ad starts without handlers, so wire connects it anew; being captured by
    // reference, it can be called again from inside the handler.
    std::function<void()> wire = [&] {
        ad->onAdClosed().connect([&] {
            ad->destroy();
            ad = std::make_unique<InterstitialAd>(*ads, "inter");  // frees the one emitting
            // Runs after the ad that raised the event is gone, so the emitter must keep this
            // handler's captures alive until it returns.
            ++replaced;
            wire();
            ad->loadAd({});
        });
    };
    wire();
    ad->loadAd({});
    settle();
    ASSERT_TRUE(ad->show());
    tw.simulate(2.1);
    ASSERT_NE(closeButton(), nullptr);
    closeButton()->click();
    tw.step();
    EXPECT_EQ(replaced, 1);
    settle();
    EXPECT_TRUE(ad->isLoaded()) << "the next one loads at once";
}

TEST_F(AdFullScreen, DestroyingAShowingAdTakesItsScreenDownAndRestartsTheClock) {
    InterstitialAd ad(*ads, "inter");
    ad.loadAd({});
    settle();
    ASSERT_TRUE(ad.show());
    // No close click here: destroy() alone must clear the flag and restore the time scale before
    // the next frame.
    ad.destroy();
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_EQ(tw.world.time().timeScale(), 1.0f);
    tw.step();
    EXPECT_EQ(tw.world.find("AdFullScreen"), nullptr);
}

}  // namespace
}  // namespace tumble::ads
