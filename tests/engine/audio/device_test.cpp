// The real output paths: SDL's audio thread pulling our mixer (on SDL's dummy driver, which
// needs no sound card), and the sound pausing with the app's window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/sdl_audio_sink.h"
#include "engine/platform/sdl_app.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

TEST(SdlAudioSink, TheDeviceThreadPlaysAVoiceToItsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto sink = SdlAudioSink::open(4, &error);
    ASSERT_TRUE(sink) << error;
    EXPECT_EQ(sink->driverName(), "dummy");
    auto clip = std::make_shared<SoundClip>();
    clip->samples.assign(kAudioSampleRate / 20, 0.3f);  // 50 ms
    VoiceId v = sink->play({clip});
    ASSERT_NE(v, 0u);
    // The dummy device pulls blocks at the pace of real time; allow it plenty.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sink->isPlaying(v) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(sink->isPlaying(v)) << "the audio thread never mixed the voice";

    // While paused the mixer holds its voices after a short fade, so a voice stays where it is.
    sink->setPaused(true);
    VoiceId held = sink->play({clip});
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_TRUE(sink->isPlaying(held));
    sink->setPaused(false);
    sink.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(InstallAudio, SoundPausesWhileTheWindowHasLostFocusAndMuteOpensNoDevice) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::TestWorld tw;
    AppOptions o;
    o.mute = true;
    std::string error;
    auto app = App::create(o, tw.log, &error);
    ASSERT_TRUE(app) << error;
    Audio& audio = installAudio(tw.world, *app, tw.log);
    EXPECT_EQ(tw.world.service<Audio>(), &audio);
    EXPECT_EQ(audio.sink(), nullptr);
    EXPECT_TRUE(tw.log.contains("sound off: --mute"));

    auto push = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(app->window());
        SDL_PushEvent(&e);
    };
    ASSERT_TRUE(app->tick(tw.world));
    EXPECT_FALSE(audio.paused());
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app->tick(tw.world));
    EXPECT_TRUE(audio.paused());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->tick(tw.world);
    app->tick(tw.world);
    EXPECT_FALSE(audio.paused());
}

TEST(InstallAudio, HeadlessAndScriptedRunsOpenNoDevice) {
    for (bool headless : {true, false}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        test::TestWorld tw;
        AppOptions o;
        o.headless = headless;
        o.frames = 3;
        std::string error;
        auto app = App::create(o, tw.log, &error);
        ASSERT_TRUE(app) << error;
        EXPECT_EQ(installAudio(tw.world, *app, tw.log).sink(), nullptr) << headless;
    }
}

}  // namespace
}  // namespace tumble
