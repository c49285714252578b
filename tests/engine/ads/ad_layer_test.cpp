// The ad layer's plumbing: answers cross from network threads to the main loop, and the
// built-in network's settings.
#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/banner_view.h"
#include "engine/ads/embedded_ad_network.h"
#include "engine/ads/main_thread_queue.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble::ads {
namespace {

using tumble::test::pumpUntil;

// The posting threads only touch the queue; seen and runners are written inside the handlers, with
// no lock, because those should run on this one thread.
TEST(AdMainThreadQueue, EverythingPostedFromOtherThreadsRunsOnTheDrainingThreadInOrderPerThread) {
    MainThreadQueue q;
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> runners;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t and i are captured by value, since a handler may run after the loop has moved on
            // or its thread has finished.
            for (int i = 0; i < kEach; ++i)
                q.post([&, t, i] {
                    seen[t].push_back(i);
                    runners.push_back(std::this_thread::get_id());
                });
        });
    // Draining goes on while the threads still post, until 4 * 500 = 2000 handlers have run, so a
    // lost handler would keep the loop from ending.
    size_t ran = 0;
    while (ran < kThreads * kEach) ran += q.drain();
    // Joined before the first ASSERT, which returns from the test on failure: destroying a
    // joinable std::thread ends the program.
    for (auto& th : threads) th.join();
    for (const auto& id : runners) ASSERT_EQ(id, std::this_thread::get_id());
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        // Order is checked within one thread's numbers only; how the four threads interleave is
        // left open.
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(AdMainThreadQueue, WhatAHandlerPostsWaitsForTheNextDrain) {
    MainThreadQueue q;
    int inner = 0;
    q.post([&] { q.post([&] { ++inner; }); });
    // The outer handler posts the inner one during this drain. A drain that ran on into new posts
    // would return 2 and leave inner at 1.
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(inner, 1);
}

TEST(AdEmbeddedSettings, ReadsPairsAndNamesWhatIsWrong) {
    // In a row that parses, a setting the text leaves out keeps its default (fill 1, latency 0.25,
    // error 0). In a row that fails, the three numbers are not read and mentions is a piece the
    // message must contain.
    struct Case {
        const char* text;
        bool ok;
        double fill, latency, error;
        const char* mentions;
    } cases[] = {
        {"", true, 1, 0.25, 0, ""},
        {"fill=0.5", true, 0.5, 0.25, 0, ""},
        {"fill=0,latency=2,error=1", true, 0, 2, 1, ""},
        {"fill=1.5", false, 0, 0, 0, "0 to 1"},
        {"latency=-1", false, 0, 0, 0, "latency"},
        {"fill", false, 0, 0, 0, "key=value"},
        {"fill=abc", false, 0, 0, 0, "fill=abc"},
        {"colour=3", false, 0, 0, 0, "unknown ad setting 'colour'"},
        {"fill=0.5,", true, 0.5, 0.25, 0, ""},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a value read by one cannot pass for a default in the next.
        EmbeddedAdSettings s;
        std::string err = parseEmbeddedAdSettings(c.text, s);
        EXPECT_EQ(err.empty(), c.ok) << c.text << ": " << err;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(s.fill, c.fill) << c.text;
            EXPECT_DOUBLE_EQ(s.latency, c.latency) << c.text;
            EXPECT_DOUBLE_EQ(s.error, c.error) << c.text;
        } else {
            EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
            EXPECT_DOUBLE_EQ(s.fill, 1) << "a bad text changes nothing";
        }
    }
}

// A test calls install() before it uses ads, which is null until then and not owned here. The
// world is declared before the banner, so it is destroyed after it.
struct AdLayer : ::testing::Test {
    tumble::test::TestWorld tw;
    std::unique_ptr<BannerView> banner;
    MobileAds* ads = nullptr;
    // The pointer is read at each query, not copied as a value, so a test can switch the
    // connection between loads; null means always reachable.
    void install(EmbeddedAdSettings s, bool* reachable = nullptr) {
        ui::screen(tw.world).setSize(540, 960);
        ads = &tumble::test::installAds(tw.world, std::make_unique<EmbeddedAdNetwork>(s, [reachable] {
            return !reachable || *reachable;
        }));
    }
    bool pump(const std::function<bool()>& done) {
        return pumpUntil([&] { tw.step(); }, done);
    }
};

TEST_F(AdLayer, ALoadAnswersOnTheMainLoopWhileFramesKeepComing) {
    EmbeddedAdSettings s;
    s.latency = 0.2;
    install(s);
    banner = std::make_unique<BannerView>(*ads, "unit", AdSize::banner(), AdPosition::Bottom);
    std::thread::id handlerThread;
    // Taken inside the handler, so it is the frame of the delivery itself and not the one in which
    // the pump noticed it.
    std::int64_t loadedAtFrame = -1;
    banner->onAdLoaded().connect([&] {
        handlerThread = std::this_thread::get_id();
        loadedAtFrame = tw.world.time().frameCount();
    });
    // Read before the load, so the difference counts the frames that ran during the wait; a load
    // that blocked the loop would leave it near zero.
    const std::int64_t start = tw.world.time().frameCount();
    banner->loadAd(AdRequest().addTestDevice("00000000000000000000000000000000"));
    EXPECT_TRUE(banner->isLoading());
    ASSERT_TRUE(pump([&] { return banner->isLoaded(); }));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_GT(loadedAtFrame - start, 3) << "frames ran while the network waited 0.2 s";
    EXPECT_NE(banner->creative()->headline, "");
}

// Each row has one cause of failure: nothing to fill with, an error despite full fill, and no
// connection despite full fill and no errors. The last two share the Network code.
TEST_F(AdLayer, EmptyFillErrorsAndNoConnectionEachFailTheLoad) {
    struct Case {
        double fill, error;
        bool reachable;
        AdError::Code code;
    } cases[] = {
        {0, 0, true, AdError::Code::NoFill},
        {1, 1, true, AdError::Code::Network},
        {1, 0, false, AdError::Code::Network},
    };
    bool reachable = true;
    EmbeddedAdSettings s;
    s.latency = 0;
    install(s, &reachable);
    auto& net = static_cast<EmbeddedAdNetwork&>(ads->network());
    // All rows use the one installed network; only its settings and the reachable flag change
    // before each load.
    for (const Case& c : cases) {
        EmbeddedAdSettings now = s;
        now.fill = c.fill;
        now.error = c.error;
        net.setSettings(now);
        reachable = c.reachable;
        // Replacing the banner also drops the previous round's view before the next pump, whose
        // handler refers to a failure variable that no longer exists.
        banner = std::make_unique<BannerView>(*ads, "unit", AdSize::banner(), AdPosition::Bottom);
        std::optional<AdError> failure;
        banner->onAdFailedToLoad().connect([&](const AdError& e) { failure = e; });
        banner->loadAd({});
        ASSERT_TRUE(pump([&] { return failure.has_value(); }));
        EXPECT_EQ(failure->code, c.code) << failure->message;
        EXPECT_FALSE(banner->isLoaded());
    }
}

TEST_F(AdLayer, AnAdDestroyedBeforeItsAnswerHearsNothing) {
    EmbeddedAdSettings s;
    s.latency = 0.05;
    install(s);
    int events = 0;
    banner = std::make_unique<BannerView>(*ads, "unit", AdSize::banner(), AdPosition::Bottom);
    banner->onAdLoaded().connect([&] { ++events; });
    banner->loadAd({});
    // One banner is deleted outright, while the other is ended with destroy() and its object kept,
    // so that it can still be asked whether it loaded.
    banner.reset();
    auto other = std::make_unique<BannerView>(*ads, "unit", AdSize::banner(), AdPosition::Bottom);
    other->onAdLoaded().connect([&] { ++events; });
    other->loadAd({});
    other->destroy();
    // Three times the 0.05 s latency, with no frame run meanwhile, so both answers are due before
    // the steps below give them a chance to be delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    tw.step(3);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(other->isLoaded());
}

TEST_F(AdLayer, ABannerShownBeforeItsCreativeAppearsOnArrivalAtItsDpSize) {
    EmbeddedAdSettings s;
    s.latency = 0;
    install(s);
    // The pixel rectangles below hold only at this scale, which goes with the 540 x 960 screen set
    // in install().
    ASSERT_FLOAT_EQ(ads->pixelsPerDp(), 1.5f);
    // Worked from the scale: a banner 480 pixels wide is 320 dp * 1.5, centred at (540 - 480) / 2
    // = 30, and y = 0 is the bottom edge. The rectangle is 300 x 250 dp, so 450 x 375 pixels at x
    // = (540 - 450) / 2 = 45 and y = (960 - 375) / 2 = 292.5.
    struct Case {
        AdSize size;
        AdPosition position;
        ui::UiRect pixels;
    } cases[] = {
        {AdSize::banner(), AdPosition::Bottom, {30, 0, 480, 75}},
        {AdSize::mediumRectangle(), AdPosition::Center, {45, 292.5f, 450, 375}},
    };
    for (const Case& c : cases) {
        banner = std::make_unique<BannerView>(*ads, "unit", c.size, c.position);
        banner->loadAd({});
        banner->show();
        // Even with zero latency the answer waits for a frame, so show() comes before the creative
        // and only records the wish.
        EXPECT_FALSE(banner->isVisible()) << "nothing to show yet";
        ASSERT_TRUE(pump([&] { return banner->isVisible(); }));
        tw.step();
        GameObject* slot = banner->object()->find("SafeArea/Slot");
        ASSERT_NE(slot, nullptr);
        // Brings the layout up to date before the slot's rectangle is read.
        ui::rectOf(*slot).canvas()->updateLayout();
        const ui::UiRect r = ui::rectOf(*slot).screenRect();
        EXPECT_NEAR(r.x, c.pixels.x, 0.5f);
        EXPECT_NEAR(r.y, c.pixels.y, 0.5f);
        EXPECT_NEAR(r.width, c.pixels.width, 0.5f);
        EXPECT_NEAR(r.height, c.pixels.height, 0.5f);
        EXPECT_NE(slot->find("Card/AdMark"), nullptr) << "marked as an ad";
        banner->hide();
        EXPECT_FALSE(banner->isVisible());
    }
}

}  // namespace
}  // namespace tumble::ads
