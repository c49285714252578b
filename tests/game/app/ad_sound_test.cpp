// Sound keeps quiet while a full-screen advertisement is up: the game's effects are dropped
// and the music holds its place from the ad's opening to its closing, however it ends, and
// a window losing focus meanwhile neither brings the sound back early nor keeps it away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/audio/install_audio.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/reachability.h"
#include "engine/platform/sdl_app.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_screen.h"
#include "game/app/install_ad_layer.h"
#include "game/content/main_scene.h"
#include "game/services/ad_inste_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_rewarded_ad_manager.h"
#include "game/services/sound_manager.h"
#include "game/skins/skin_manager.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

/// The loudest sample of the next `frames` frames of what the output mixes.
float loudness(RecordingAudioSink& sink, int frames = 960) {
    float top = 0;
    for (float s : sink.render(frames)) top = std::max(top, std::abs(s));
    return top;
}

/// The game's ad managers and sound front over a scripted network. With `withSink` false the
/// world gets no sound here: the caller installs it.
struct AdSoundWorld {
    test::TestWorld tw;
    test::ScriptedAdNetwork* net = nullptr;
    RecordingAudioSink* sink = nullptr;

    explicit AdSoundWorld(bool withSink = true) {
        ui::screen(tw.world).setSize(540, 960);
        tw.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
        tw.world.addService<Reachability>(std::make_unique<FakeReachability>(true));
        if (withSink) {
            auto s = std::make_unique<RecordingAudioSink>([this] { return tw.now(); });
            sink = s.get();
            tw.world.addService<Audio>(std::make_unique<Audio>(std::move(s)));
        }
    }
    /// Registers the ad layer and builds the managers; the first loads arrive.
    void start() {
        auto n = std::make_unique<test::ScriptedAdNetwork>();
        net = n.get();
        net->fill = fill_;
        installAdLayer(tw.world, std::move(n));
        tw.world.createObject("SkinManager").addComponent<SkinManager>();
        tw.world.createObject("SoundManager").addComponent<SoundManager>();
        AdSettings s;
        s.interstitial = {"a-inter", "i-inter"};
        s.reward = {"a-reward", "i-reward"};
        buildAdManager(tw.world, s);
        tw.step();  // the managers start and request; the music starts
        settle();
    }
    void settle() {
        ASSERT_TRUE(net->quiet());
        tw.step();
    }
    AdManager& ads() { return *AdManager::Instance; }
    SoundManager& sound() { return *SoundManager::Instance; }
    Audio& audio() { return *tw.world.service<Audio>(); }
    void closeFullScreen(double after) {
        tw.simulate(after);
        GameObject* c = tw.world.find("AdFullScreen/SafeArea/Close");
        ASSERT_TRUE(c && c->activeInHierarchy()) << "no close control on screen";
        c->getComponent<ui::Button>()->click();
        tw.step();
    }

    bool fill_ = true;
};

struct AdSound : ::testing::Test, AdSoundWorld {
    AdSound() { start(); }
};

TEST_F(AdSound, AFullScreenAdSilencesEffectsAndMusicUntilItClosesHoweverItEnds) {
    // Each row: the format shown and how long the player stays on it before closing.
    struct Row {
        const char* what;
        bool rewarded;
        double stay;
    } rows[] = {{"interstitial", false, 2.1}, {"rewarded, watched", true, 3.1}, {"rewarded, closed early", true, 1.2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(audio().musicPlaying());
        EXPECT_GT(loudness(*sink), 0.01f) << "the music plays before the ad";
        sink->clear();
        const size_t pausesBefore = sink->pauseCalls().size();

        if (r.rewarded)
            ads().ShowRewardedAd();
        else
            ads().ShowInterstitial();
        ASSERT_TRUE(ads().adShowing());
        EXPECT_TRUE(sink->paused());
        sound().playPick();
        sound().playImpact(1, 9, 0);
        sound().playCoinTick();
        loudness(*sink, Mixer::kPauseFadeFrames);  // the music fades out
        EXPECT_EQ(loudness(*sink), 0) << "nothing reaches the output while the ad is up";
        closeFullScreen(r.stay);

        EXPECT_FALSE(ads().adShowing());
        EXPECT_FALSE(sink->paused());
        EXPECT_TRUE(sink->clipNames().empty()) << "nothing was played during the ad, nor late after it";
        EXPECT_TRUE(audio().musicPlaying()) << "the music waited through the ad";
        EXPECT_GT(loudness(*sink), 0.01f) << "and is heard again";
        sound().playPick();
        EXPECT_EQ(sink->clipNames(), std::vector<std::string>{"pick"});
        EXPECT_EQ(std::vector<bool>(sink->pauseCalls().begin() + static_cast<long>(pausesBefore), sink->pauseCalls().end()),
                  (std::vector<bool>{true, false}));
        settle();  // the next ad loads
    }
}

TEST_F(AdSound, AnAdThatFailsToShowOrIsTakenDownLeavesTheSoundOn) {
    // The rewarded ad cannot show over the interstitial: its failure must not let go of the
    // interstitial's hold.
    ads().ShowInterstitial();
    ASSERT_TRUE(ads().adShowing());
    ads().ShowRewardedAd();
    tw.step(2);
    EXPECT_TRUE(sink->paused()) << "the interstitial is still up";
    closeFullScreen(2.1);
    EXPECT_FALSE(sink->paused());
    settle();

    // An ad taken down with its manager (the scene going) lets go as well.
    ads().ShowRewardedAd();
    ASSERT_TRUE(sink->paused());
    tw.world.destroy(ads().rewardedAdManager->gameObject());
    tw.step();
    EXPECT_FALSE(ads().adShowing());
    EXPECT_FALSE(sink->paused());
    EXPECT_EQ(sink->pauseCalls(), (std::vector<bool>{true, false, true, false}));
}

struct AdSoundNoFill : ::testing::Test, AdSoundWorld {
    AdSoundNoFill() {
        fill_ = false;
        start();
    }
};

TEST_F(AdSoundNoFill, NoAdLoadedMeansNoPauseAtAll) {
    ads().ShowInterstitial();
    ads().ShowRewardedAd();
    tw.step(3);
    EXPECT_FALSE(ads().adShowing());
    EXPECT_TRUE(sink->pauseCalls().empty());
    EXPECT_TRUE(audio().musicPlaying());
    sound().playPick();
    EXPECT_EQ(sink->count("pick"), 1);
}

TEST(AdSoundFocus, FocusLostWhileAnAdIsUpAndTheAdsCloseBalanceInAnyOrder) {
    // Each row: the order of the four moments (o: the ad opens, c: it closes, l: focus is
    // lost, g: regained). The sound is on only while neither the ad nor the lost focus holds
    // it, and on again at the end whatever the order.
    const char* orders[] = {"olgc", "olcg", "locg", "logc", "oclg"};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        AdSoundWorld w(false);
        AppOptions o;
        o.mute = true;
        std::string error;
        auto app = App::create(o, w.tw.log, &error);
        ASSERT_TRUE(app) << error;
        Audio& audio = installAudio(w.tw.world, *app, w.tw.log);
        w.start();
        auto focus = [&](bool gained) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
            e.window.windowID = SDL_GetWindowID(app->window());
            SDL_PushEvent(&e);
            app->tick(w.tw.world);
            ASSERT_EQ(app->paused(), !gained);
        };
        std::string seen;
        for (const char* m = order; *m; ++m) {
            switch (*m) {
                case 'o':
                    w.ads().ShowInterstitial();
                    ASSERT_TRUE(w.ads().adShowing());
                    break;
                case 'c': w.closeFullScreen(2.1); break;
                case 'l': focus(false); break;
                case 'g': focus(true); break;
            }
            seen += audio.paused() ? 'P' : '-';
        }
        // Only "oclg" lets go between its moments: the ad is over before the focus goes.
        EXPECT_EQ(seen, std::string(order) == "oclg" ? "P-P-" : "PPP-");
    }
}

}  // namespace
}  // namespace tumble
