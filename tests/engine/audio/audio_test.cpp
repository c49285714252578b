// The Audio front: the group switches and volumes reach the output at once, a held pause
// drops new effects and keeps the music's place, and with no output nothing breaks.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"

namespace tumble {
namespace {

// Plays short constant clips through the audio front into a recording sink, then compares what the
// front reports with what the sink was told. Switches, volumes and pauses are set on the front,
// and the tests render a little after a stop before asking whether a voice has ended. A voice id
// of 0 means that nothing was played. The last test runs the front with no sink at all.
SoundPtr clip(const char* name, int frames = 4800) {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(frames), 0.5f);
    return c;
}

struct Rig {
    RecordingAudioSink* sink;
    Audio audio;
    Rig() : Rig(std::make_unique<RecordingAudioSink>()) {}
    // Members are initialised in declaration order, so sink must stay declared before audio: it
    // reads the pointer before the move empties s.
    explicit Rig(std::unique_ptr<RecordingAudioSink> s) : sink(s.get()), audio(std::move(s)) {}
};

TEST(Audio, SwitchingAGroupOffSilencesItAtOnceAndOnBringsTheMusicBackFromTheTop) {
    Rig r;
    r.audio.playMusic(clip("music"));
    VoiceId fx = r.audio.playEffect(clip("thud"), 0.5f);
    ASSERT_NE(fx, 0u);
    EXPECT_TRUE(r.audio.musicPlaying());

    r.audio.setEnabled(AudioGroup::Effects, false);
    // Only 480 of the clip's 4800 frames, so the effect cannot have ended by itself.
    r.sink->render(480);
    EXPECT_FALSE(r.sink->isPlaying(fx)) << "a running effect stops at the switch";
    EXPECT_EQ(r.audio.playEffect(clip("thud")), 0u);
    EXPECT_EQ(r.sink->groupGain(AudioGroup::Effects), 0);

    r.audio.setEnabled(AudioGroup::Music, false);
    r.sink->render(480);
    EXPECT_FALSE(r.audio.musicPlaying());
    r.audio.setEnabled(AudioGroup::Music, true);
    EXPECT_TRUE(r.audio.musicPlaying());
    // The thud refused while effects were off is missing from the list, and the music's return
    // counts as a new play.
    EXPECT_EQ(r.sink->clipNames(), (std::vector<std::string>{"music", "thud", "music"}));
    EXPECT_TRUE(r.sink->plays().back().loop);
    EXPECT_EQ(r.sink->plays().back().group, AudioGroup::Music);

    // The volume reaches the output only while the group is on.
    r.audio.setVolume(AudioGroup::Effects, 0.4f);
    EXPECT_EQ(r.sink->groupGain(AudioGroup::Effects), 0);
    r.audio.setEnabled(AudioGroup::Effects, true);
    EXPECT_FLOAT_EQ(r.sink->groupGain(AudioGroup::Effects), 0.4f);
    r.audio.setVolume(AudioGroup::Music, 3);
    EXPECT_EQ(r.audio.volume(AudioGroup::Music), 1);
}

TEST(Audio, MusicSetWhileMusicIsOffWaitsForTheSwitch) {
    Rig r;
    r.audio.setEnabled(AudioGroup::Music, false);
    r.audio.playMusic(clip("music"));
    EXPECT_EQ(r.sink->count("music"), 0);
    r.audio.setEnabled(AudioGroup::Music, true);
    EXPECT_EQ(r.sink->count("music"), 1);
    r.audio.stopMusic();
    r.sink->render(480);
    EXPECT_FALSE(r.audio.musicPlaying());
    // Switching the group off and on would restart music that was still set, so stopMusic() must
    // have dropped it.
    r.audio.setEnabled(AudioGroup::Music, false);
    r.audio.setEnabled(AudioGroup::Music, true);
    EXPECT_EQ(r.sink->count("music"), 1) << "stopped music stays stopped";
}

TEST(Audio, APauseIsHeldUntilEveryHolderLetsGoAndDropsEffectsMeanwhile) {
    Rig r;
    r.audio.playMusic(clip("music", 48000));
    r.audio.pauseAll("focus");
    r.audio.pauseAll("ad");
    // Holders are kept by name, not counted: the single resumeAll("ad") below undoes both calls,
    // and a name that holds nothing changes nothing.
    r.audio.pauseAll("ad");
    EXPECT_TRUE(r.sink->paused());
    EXPECT_EQ(r.audio.playEffect(clip("gate")), 0u);
    r.audio.resumeAll("focus");
    EXPECT_TRUE(r.audio.paused()) << "the ad still holds it";
    r.audio.resumeAll("nobody");
    r.audio.resumeAll("ad");
    EXPECT_FALSE(r.sink->paused());
    // Of the six pause and resume calls, only the first hold and the last release reach the sink.
    EXPECT_EQ(r.sink->pauseCalls(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(r.audio.musicPlaying()) << "the music waited through the pause";
    EXPECT_EQ(r.sink->count("gate"), 0) << "a moment missed is not played late";
    EXPECT_NE(r.audio.playEffect(clip("gate")), 0u);
}

TEST(Audio, WithoutAnOutputEverythingIsKeptAndNothingPlays) {
    // With no sink, the settings and the chosen clip can still be read back, though musicPlaying()
    // is false.
    Audio a;
    a.playMusic(clip("music"));
    EXPECT_EQ(a.playEffect(clip("gate")), 0u);
    a.setEnabled(AudioGroup::Music, false);
    a.pauseAll("focus");
    EXPECT_TRUE(a.paused());
    EXPECT_FALSE(a.enabled(AudioGroup::Music));
    EXPECT_FALSE(a.musicPlaying());
    EXPECT_EQ(a.music()->name, "music");
    EXPECT_EQ(a.sink(), nullptr);
}

}  // namespace
}  // namespace tumble
