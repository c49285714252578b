// What the game plays through a scripted attempt, headless, into a recording output: the
// music from the start, the pick of a base, the gate, the ragdoll's limited thuds, the
// fanfare and the coin ticks of a clear, the splash and the bite of a miss; and the player's
// switches for sound, music and vibration, their keys, and the panel that sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/vibration.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/game_sounds.h"
#include "game/services/game_settings.h"
#include "game/services/settings_panel_ctrl.h"
#include "game/services/sound_manager.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;
using test::runUntil;
using test::shippedCatalog;
using Played = RecordingAudioSink::Played;

// World point 0.3 above the start object's origin, worked out anew at each call. The tests tap it
// to set a run going.
vec3 gatePoint(GameSession& g) { return g.stageObject("_Start").transform().position() + vec3(0, 0.3f, 0); }

// Copies the matching entries in the order the sink holds them, so a list kept by a test does not
// change when more sounds are recorded or the sink is cleared. A clip that was not played gives an
// empty list, which is why callers check a count before they index.
std::vector<Played> playsOf(GameSession& g, const std::string& clip) {
    std::vector<Played> out;
    for (const Played& p : g.session.audio().plays())
        if (p.clip == clip) out.push_back(p);
    return out;
}

/// Presses and releases at the centre of a UI element, one frame apart.
void tapUi(GameSession& g, GameObject& element) {
    // The point is read once, before the press, so the release lands on the same spot even if the
    // press moves or hides the element.
    const vec2 p = ui::rectOf(element).screenRect().center();
    g.session.pointer().press(p);
    g.step();
    g.session.pointer().release(p);
    g.step();
}

TEST(StageSound, AClearPlaysThePickTheGateThudsTheFanfareAndTheCoinCount) {
    GameSession g;
    RecordingAudioSink& audio = g.session.audio();
    ASSERT_EQ(audio.count("music"), 1) << "the music starts with the scene";
    EXPECT_TRUE(audio.plays()[0].loop);
    EXPECT_EQ(audio.plays()[0].group, AudioGroup::Music);

    GameObject& base = g.stageObject("platforms/base");
    // This drag only has to make the pick sound. Where it leaves the base does not matter, since
    // the solution is applied afterwards and the run starts from that.
    g.drag(base.transform().position(), base.transform().position() + vec3(0.5f, 0, 0));
    EXPECT_EQ(audio.count("pick"), 1) << "one click per pick, none while dragging";
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[0], g.stage().gameObject()), "");

    // Taken before the tap, so any time the tap itself uses counts towards the 0.05 s allowed.
    const double start = g.session.world().time().time();
    g.tap(gatePoint(g));
    ASSERT_EQ(audio.count("gate"), 1);
    EXPECT_LE(playsOf(g, "gate")[0].time, start + 0.05) << "the clack comes with the tap";

    ASSERT_TRUE(runUntil(g, 25, [&] { return g.manager().excellentPanel->activeSelf(); }));
    const double banner = g.session.world().time().time();
    ASSERT_EQ(audio.count("excellent"), 1);
    EXPECT_NEAR(playsOf(g, "excellent")[0].time, banner, 0.02);

    const auto thuds = playsOf(g, "impact");
    ASSERT_GE(thuds.size(), 1u) << "the ragdoll lands somewhere";
    for (const Played& t : thuds) {
        EXPECT_GT(t.gain, 0);
        EXPECT_LE(t.gain, 1);
        EXPECT_GT(t.time, start);
        int inSecond = 0;
        // Each thud opens a window of one second, its end excluded: with thuds at 0, 0.4, 0.9 and
        // 1.0 s the first window counts three. Starting windows only at thuds is enough, because
        // an overfull second anywhere can be slid forward to its first thud without losing one.
        for (const Played& u : thuds) inSecond += u.time >= t.time && u.time < t.time + 1;
        EXPECT_LE(inSecond, ImpactLimiter::Settings{}.maxPerSecond);
    }

    // The count-up runs from 1.8 s to 2.3 s after the clear panel opens, 3 s after the banner.
    ASSERT_TRUE(runUntil(g, 3.2, [&] { return g.manager().clearPanel->activeSelf(); }));
    const double panel = g.session.world().time().time();
    // 2.6 s carries the run 0.3 s past the end of the count-up, so the text has its final value
    // and a tick that came late would be recorded too.
    g.simulate(2.6);
    EXPECT_EQ(g.manager().coinText->text(), "100");
    const auto ticks = playsOf(g, "coin");
    ASSERT_GE(ticks.size(), 6u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i].time, panel + 1.8 - 0.02);
        EXPECT_LE(ticks[i].time, panel + 2.3 + 0.02);
        if (i > 0) {
            // The small allowance is for rounding in the difference of two clock values; ticks
            // exactly one gap apart must pass.
            EXPECT_GE(ticks[i].time - ticks[i - 1].time, SoundManager::kCoinTickGap - 1e-6);
        }
    }
    EXPECT_EQ(audio.count("splash") + audio.count("bite"), 0);
}

TEST(StageSound, MusicMadeOnTheWorkerStartsOnceItIsReadyAndOnlyOnce) {
    prepareGameSounds();  // as the game does before its window opens
    GameSession g;
    RecordingAudioSink& audio = g.session.audio();
    // The worker runs on real time, the session's steps do not.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each pass gives the worker 2 ms of real time and then steps the session, so the music can
    // start once it is ready. The 30 s limit ends the loop if it never is, and the checks below
    // then fail instead of the test hanging.
    while (audio.count("music") == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        g.step();
    }
    EXPECT_TRUE(gameSoundsReady());
    ASSERT_EQ(audio.count("music"), 1);
    EXPECT_TRUE(audio.plays()[0].loop);
    for (int i = 0; i < 30; ++i) g.step();
    EXPECT_EQ(audio.count("music"), 1) << "started once";
    EXPECT_EQ(gameSounds().pick->name, "pick") << "every sound is made, not only the music";
}

TEST(StageSound, AMissPlaysTheSplashThenTheBiteOnce) {
    GameSession g;
    ASSERT_TRUE(g.manager().crntEnemy) << "an animal patrols below the stage";
    // No solution is applied in this test: the run starts from the stage as it was loaded and has
    // to end in the sea.
    g.tap(gatePoint(g));
    ASSERT_TRUE(runUntil(g, 40, [&] { return g.manager().isDroppedIntoSea; }));
    g.simulate(3.5);  // the fade and the restart
    RecordingAudioSink& audio = g.session.audio();
    // Counted after the restart, so a sound repeated by it would show; the counts also guard the
    // indexing below.
    ASSERT_EQ(audio.count("splash"), 1);
    ASSERT_EQ(audio.count("bite"), 1);
    EXPECT_GT(playsOf(g, "bite")[0].time, playsOf(g, "splash")[0].time) << "the animal runs to the spot first";
    EXPECT_EQ(g.session.vibration().calls().back(), 600) << "the bite's sound and its vibration come together";
    EXPECT_EQ(audio.count("excellent"), 0);
}

TEST(StageSound, TheSwitchesAreStoredUnderTheirKeysAndAppliedAtOnce) {
    GameSession g;
    RecordingAudioSink& audio = g.session.audio();
    Audio& out = *g.session.world().service<Audio>();
    World& w = g.session.world();
    for (Setting s : {Setting::Sound, Setting::Music, Setting::Vibration}) EXPECT_TRUE(settingOn(w, s));

    setSetting(w, Setting::Music, false);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(g.session.prefs().getInt("SETTING_MUSIC", -1), 0);
    audio.render(960);
    EXPECT_FALSE(out.musicPlaying()) << "the music stops at the switch";

    setSetting(w, Setting::Sound, false);
    setSetting(w, Setting::Vibration, false);
    EXPECT_EQ(g.session.prefs().getInt("SETTING_SOUND", -1), 0);
    EXPECT_EQ(g.session.prefs().getInt("SETTING_VIBRATION", -1), 0);
    // Emptying the record drops the music's first start, so the silence checked below and the
    // single music start at the end concern only what happens from here on.
    audio.clear();
    g.tap(gatePoint(g));
    // Shows that the tap did open the gate; without it the silence would prove nothing.
    EXPECT_TRUE(g.stage().inGame);
    EXPECT_TRUE(audio.plays().empty()) << "no gate with sound off";
    EXPECT_TRUE(g.session.vibration().calls().empty()) << "vibration off: the device is never asked";

    setSetting(w, Setting::Music, true);
    EXPECT_EQ(audio.count("music"), 1);
    EXPECT_EQ(g.session.prefs().getInt("SETTING_MUSIC", -1), 1);
}

TEST(StageSound, SwitchesStoredOffAreObeyedFromTheStart) {
    // The values are put in place before the session is built, because it receives the preferences
    // with its options.
    auto prefs = std::make_unique<MemoryPreferences>();
    prefs->setInt("SETTING_SOUND", 0);
    prefs->setInt("SETTING_MUSIC", 0);
    StageSession::Options o = GameSession::options(-1, 1080, 1920);
    o.prefs = std::move(prefs);
    StageSession s(std::move(o));
    s.manager().startStage();
    s.simulate(2);
    EXPECT_TRUE(s.audio().plays().empty());
    EXPECT_FALSE(s.world().service<Audio>()->enabled(AudioGroup::Effects));
}

TEST(SettingsPanel, TheCogOpensItTheRowsFlipTheSwitchesAndNothingReachesTheStage) {
    GameSession g;
    World& w = g.session.world();
    SettingsPanelCtrl& ctrl = *w.find("Canvas")->getComponent<SettingsPanelCtrl>();
    // The rows are used by index below: 0 is sound, 1 music and 2 vibration.
    ASSERT_EQ(ctrl.switches.size(), 3u);
    setSetting(w, Setting::Vibration, false);  // the panel shows what is stored

    tapUi(g, ctrl.openBtn->gameObject());
    ASSERT_TRUE(ctrl.isOpen());
    EXPECT_TRUE(ctrl.switches[0].toggle->isOn());
    EXPECT_FALSE(ctrl.switches[2].toggle->isOn());
    const vec2 knobOff = ui::rectOf(*ctrl.switches[2].knob).anchoredPosition();
    EXPECT_EQ(knobOff, ctrl.switches[2].knobOff);

    tapUi(g, ctrl.switches[1].toggle->gameObject());
    EXPECT_FALSE(settingOn(w, Setting::Music));
    tapUi(g, ctrl.switches[2].toggle->gameObject());
    EXPECT_TRUE(settingOn(w, Setting::Vibration));
    EXPECT_EQ(ui::rectOf(*ctrl.switches[2].knob).anchoredPosition(), ctrl.switches[2].knobOn);
    tapUi(g, ctrl.switches[0].toggle->gameObject());
    EXPECT_FALSE(settingOn(w, Setting::Sound));
    EXPECT_FALSE(w.service<Audio>()->enabled(AudioGroup::Effects));

    // Presses on the panel where the stage lies under it: no base moves, the gate stays shut
    // (they may well flip a row: they are the panel's).
    GameObject& base = g.stageObject("platforms/base");
    // Kept for both drags: the same movement must leave the base here while the panel is open and
    // shift it once the panel is closed, which shows that the panel held it back and not a drag
    // that missed.
    const vec3 before = base.transform().position();
    g.drag(before, before + vec3(1, 0, 0));
    g.tap(gatePoint(g));
    g.tap(g.stage().player->transform().position() + vec3(0, 0.8f, 0));
    EXPECT_EQ(base.transform().position(), before);
    EXPECT_FALSE(g.stage().inGame);

    tapUi(g, ctrl.closeBtn->gameObject());
    EXPECT_FALSE(ctrl.isOpen());
    EXPECT_FALSE(g.stage().inGame) << "closing is not a tap on the stage";
    g.drag(before, before + vec3(1, 0, 0));
    EXPECT_NE(base.transform().position(), before) << "with the panel closed the stage plays again";
}

}  // namespace
}  // namespace tumble
