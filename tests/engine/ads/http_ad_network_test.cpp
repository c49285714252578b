// The HTTP network against the real ad server, started on a free loopback port.
#include <gtest/gtest.h>

#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/http_ad_network.h"
#include "engine/ui/ui_screen.h"
#include "tests/support/ad_server_process.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble::ads {
namespace {

// Runs the HTTP ad network against a live server process and checks both what the ad units report
// and what the server counted. The fixture starts the server and installs a network pointing at
// it; load() then steps frames until the unit answers, since answers reach the game only as frames
// run. Tests set a fault on the server before loading, or stop it altogether. The parser test at
// the end needs no server and feeds JSON straight in.
struct AdServer : ::testing::Test {
    // Declared before the world so that it is destroyed after it: members go in reverse order, so
    // the server outlives the world that talks to it.
    tumble::test::AdServerProcess server;
    tumble::test::TestWorld tw;
    MobileAds* ads = nullptr;
    HttpAdNetwork* net = nullptr;

    // Done here and not in a constructor because a failed ASSERT in SetUp keeps the test body from
    // running without a server.
    void SetUp() override {
        ASSERT_FALSE(server.url().empty()) << "the ad server did not start";
        connect(server.url(), {1, 1});
    }
    void connect(const std::string& url, HttpAdTimeouts t) {
        ui::screen(tw.world).setSize(540, 960);
        auto n = std::make_unique<HttpAdNetwork>(url, t);
        net = n.get();
        ads = &tumble::test::installAds(tw.world, std::move(n));
    }
    /// Loads `ad` and runs frames until it answers; returns the failure, if any.
    std::optional<AdError> load(AdUnit& ad, int* frames = nullptr) {
        std::optional<AdError> failure;
        bool answered = false;
        // Both handlers refer to this call's locals and stay connected after it returns, so pass
        // each ad through here only once.
        ad.onAdLoaded().connect([&] { answered = true; });
        ad.onAdFailedToLoad().connect([&](const AdError& e) {
            failure = e;
            answered = true;
        });
        const auto start = tw.world.time().frameCount();
        ad.loadAd(AdRequest().addTestDevice("0123456789abcdef0123456789abcdef"));
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. If no answer
        // comes, the test is marked failed but the caller still gets an empty result, the same as
        // for a successful load.
        EXPECT_TRUE(tumble::test::pumpUntil([&] { tw.step(); }, [&] { return answered; }, 10));
        if (frames) *frames = static_cast<int>(tw.world.time().frameCount() - start);
        return failure;
    }
};

TEST_F(AdServer, ServesACreativeWithItsPictureAndRecordsWhatTheGameReports) {
    bool initialised = false;
    ads->initialize([&] { initialised = true; });
    RewardedAd ad(*ads, "reward-unit");
    ASSERT_FALSE(load(ad).has_value());
    // The start-up answer comes on a request of its own, so it may arrive after the load's.
    EXPECT_TRUE(tumble::test::pumpUntil([&] { tw.step(); }, [&] { return initialised; }, 10));
    EXPECT_EQ(ads->initializationError(), "");
    ASSERT_TRUE(ad.isLoaded());
    const Creative& c = *ad.creative();
    EXPECT_TRUE(c.id.starts_with("srv-rewarded-"));
    ASSERT_TRUE(c.picture.has_value());
    EXPECT_EQ(c.picture->width, 320);
    EXPECT_FLOAT_EQ(c.watchSeconds, 5);
    int rewards = 0;
    ad.onUserEarnedReward().connect([&](const Reward& r) {
        ++rewards;
        EXPECT_EQ(r.type, "animal-skin-progress");
    });
    ASSERT_TRUE(ad.show());
    // 5.1 s passes the creative's 5 s of watching, and the reward must come without the close
    // control being clicked.
    tw.simulate(5.1);
    tw.step();
    EXPECT_EQ(rewards, 1);
    // The reports travel as requests of their own, so the server's counts are read only once the
    // network has nothing left in progress.
    ASSERT_TRUE(tumble::test::pumpUntil([&] { tw.step(); }, [&] { return net->busy() == 0; }));
    EXPECT_EQ(server.stat("impressions"), 1);
    EXPECT_EQ(server.stat("rewards"), 1);
    EXPECT_EQ(server.stat("testRequests"), 1) << "the test devices went along";
}

TEST_F(AdServer, EachInjectedFaultFailsTheLoadAsItShould) {
    // The code in the last row is not compared, because the "none" branch checks only that the ad
    // loaded.
    struct Case {
        const char* mode;
        AdError::Code code;
    } cases[] = {
        {"nofill", AdError::Code::NoFill},
        {"error", AdError::Code::Server},
        {"drop", AdError::Code::Network},
        {"none", AdError::Code::NoFill},  // the last one fills: no failure expected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(server.setFault(c.mode));
        InterstitialAd ad(*ads, "inter-unit");
        auto failure = load(ad);
        if (std::string(c.mode) == "none") {
            // The message is evaluated only when the check fails, which is when failure holds a
            // value to read.
            EXPECT_FALSE(failure.has_value()) << failure->message;
            EXPECT_TRUE(ad.isLoaded()) << "and after the faults it fills again";
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->code, c.code) << failure->message;
        }
    }
}

TEST_F(AdServer, ASlowServerNeverHoldsAFrameAndTimesOutPastTheReadLimit) {
    // One delay on each side of the 1 s read limit: 400 ms must still load, 1600 ms must end as a
    // Network error.
    for (int slowMs : {400, 1600}) {
        SCOPED_TRACE(slowMs);
        ASSERT_TRUE(server.setFault("slow", slowMs));
        BannerView banner(*ads, "banner-unit", AdSize::banner(), AdPosition::Bottom);
        int frames = 0;
        auto failure = load(banner, &frames);
        // Frames ran all along: a load that held the frame would answer within one or two.
        // Not a rate, which a busy machine slows without anything being wrong.
        EXPECT_GT(frames, 5);
        if (slowMs < 1000) {
            EXPECT_FALSE(failure.has_value()) << failure->message;
        } else {
            ASSERT_TRUE(failure.has_value()) << "the read timeout is 1 s";
            EXPECT_EQ(failure->code, AdError::Code::Network);
        }
    }
}

TEST_F(AdServer, AServerThatIsDownFailsEveryLoadAndTheStart) {
    const std::string url = server.url();
    server.stop();
    // SetUp has already installed a network in tw, so the one for the stopped server gets a world
    // of its own.
    tumble::test::TestWorld other;
    ui::screen(other.world).setSize(540, 960);
    MobileAds& dead = tumble::test::installAds(other.world, std::make_unique<HttpAdNetwork>(url, HttpAdTimeouts{1, 1}));
    bool done = false;
    dead.initialize([&] { done = true; });
    InterstitialAd ad(dead, "inter-unit");
    std::optional<AdError> failure;
    ad.onAdFailedToLoad().connect([&](const AdError& e) { failure = e; });
    ad.loadAd({});
    // Waits for both answers, which may come in either order. The start's callback runs even when
    // it fails; the reason is read from initializationError().
    ASSERT_TRUE(tumble::test::pumpUntil([&] { other.step(); }, [&] { return done && failure; }, 10));
    EXPECT_NE(dead.initializationError(), "");
    EXPECT_EQ(failure->code, AdError::Code::Network);
    EXPECT_NE(failure->message.find(url), std::string::npos) << failure->message;
}

// The parser returns an empty string on success, hence the comparison of empty() with ok. A
// picture may be left out, but when given it must be a path on the ad server: a full URL is
// refused, and so is a path that climbs with "..". The id is required, and a negative watch time
// is refused.
TEST(AdServerAnswer, ACreativeThatCouldSendTheGameElsewhereIsRefused) {
    struct Case {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"id": "a", "headline": "h", "image": "/v1/creative/a.png"})", true},
        {R"({"id": "a", "headline": "h"})", true},
        {R"({"id": "a", "headline": "h", "image": "http://elsewhere/x.png"})", false},
        {R"({"id": "a", "headline": "h", "image": "/../etc/passwd"})", false},
        {R"({"id": "a", "headline": "h", "background": "red"})", false},
        {R"({"headline": "h"})", false},
        {R"({"id": "a", "headline": "h", "watchSeconds": -1})", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        Creative out;
        std::string image;
        EXPECT_EQ(parseCreativeJson(c.json, out, &image).empty(), c.ok) << c.json;
    }
}

}  // namespace
}  // namespace tumble::ads
