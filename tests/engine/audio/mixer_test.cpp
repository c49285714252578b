// The mixer: what a block of output holds for the voices playing, voice stealing, group
// gains that glide instead of clicking, pause, stop and the clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace tumble {
namespace {

// With every sample equal, an output sample is simply value * voice gain * pan gain * group gain,
// whatever the play position.
SoundPtr constant(float value, int frames, const char* name = "c") {
    auto c = std::make_shared<SoundClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(frames), value);
    return c;
}

// Each sample differs from the others, so an output value tells which frame of the clip was read.
SoundPtr ramp(int frames) {
    auto c = std::make_shared<SoundClip>();
    for (int i = 0; i < frames; ++i) c->samples.push_back(static_cast<float>(i) / frames);
    return c;
}

// Returns interleaved stereo: frame i has its left sample at 2 * i and its right at 2 * i + 1. The
// buffer is filled with 99 beforehand, so a frame the mixer failed to write, or merely added to,
// shows up in the checks.
std::vector<float> mix(Mixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    m.mix(out.data(), frames);
    return out;
}

// A centred voice reaches each side at sqrt(0.5), about 0.707, which keeps the summed power of
// both sides at 1; a voice panned hard to one side reaches it at 1.
const float kCentre = std::sqrt(0.5f);

TEST(Mixer, VoicesSumWithTheirGainAndPanAndEndWithTheirClip) {
    Mixer m(4);
    VoiceId a = m.play({constant(0.5f, 100), AudioGroup::Effects, 0.8f, 0, false});
    VoiceId b = m.play({constant(0.25f, 300), AudioGroup::Effects, 1, 1, false});  // hard right
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    auto out = mix(m, 200);
    EXPECT_NEAR(out[0], 0.5f * 0.8f * kCentre, 1e-6f);  // left: a only
    EXPECT_NEAR(out[1], 0.5f * 0.8f * kCentre + 0.25f, 1e-6f);
    EXPECT_NEAR(out[2 * 150], 0, 1e-6f) << "a has ended after its 100 frames";
    EXPECT_NEAR(out[2 * 150 + 1], 0.25f, 1e-6f);
    EXPECT_FALSE(m.isPlaying(a));
    EXPECT_TRUE(m.isPlaying(b));
    // Together with the 200 frames above this uses up exactly the 300 frames of b.
    mix(m, 100);
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(m.play({nullptr}), 0u);
    EXPECT_EQ(m.play({std::make_shared<SoundClip>()}), 0u) << "an empty clip plays nothing";
}

TEST(Mixer, ALoopWrapsAcrossBlocksWithoutASeam) {
    Mixer m(1);
    m.play({ramp(70), AudioGroup::Music, 1, -1, true});  // hard left: the samples as they are
    std::vector<float> left;
    // Four blocks of 64 make 256 frames, so the 70-frame loop wraps at 70, 140 and 210, each time
    // inside a block. The play position has to carry over from block to block for i % 70 to hold.
    for (int block = 0; block < 4; ++block) {
        auto out = mix(m, 64);
        for (int i = 0; i < 64; ++i) left.push_back(out[2 * i]);
    }
    for (size_t i = 0; i < left.size(); ++i) ASSERT_NEAR(left[i], static_cast<float>(i % 70) / 70, 1e-5f) << i;
    EXPECT_EQ(m.activeVoices(), 1);
}

TEST(Mixer, AFullMixerGivesTheOldestEffectToTheNewSoundButNeverTheMusic) {
    Mixer m(3);
    VoiceId music = m.play({constant(0.1f, 1000), AudioGroup::Music, 1, 0, true});
    VoiceId first = m.play({constant(0.1f, 1000)});
    VoiceId second = m.play({constant(0.1f, 1000)});
    // The music and two effects already fill the three voices, so this play must steal one. The
    // music is the oldest of all and would go first if age alone decided.
    VoiceId third = m.play({constant(0.1f, 1000)});
    EXPECT_NE(third, 0u);
    EXPECT_TRUE(m.isPlaying(music));
    EXPECT_FALSE(m.isPlaying(first)) << "the oldest effect made way";
    EXPECT_TRUE(m.isPlaying(second));
    EXPECT_TRUE(m.isPlaying(third));

    // With no effect to steal, the new sound is refused with id 0 and the music plays on.
    Mixer onlyMusic(1);
    onlyMusic.play({constant(0.1f, 10), AudioGroup::Music, 1, 0, true});
    EXPECT_EQ(onlyMusic.play({constant(0.1f, 10)}), 0u);
}

TEST(Mixer, AGroupGainGlidesOverOneBlockThenHoldsAndPauseKeepsThePlace) {
    Mixer m(2);
    // One voice hard left and one hard right, so each group can be read on its own channel.
    m.play({constant(1, 10000), AudioGroup::Effects, 1, -1, false});
    m.play({constant(1, 10000), AudioGroup::Music, 1, 1, false});
    m.setGroupGain(AudioGroup::Effects, 0);
    auto out = mix(m, 100);
    EXPECT_NEAR(out[0], 1, 1e-6f) << "the glide starts where the gain was";
    // The gain falls evenly from 1 to 0 over the 100 frames of the block, so frame 50 is at 1 - 50
    // / 100 = 0.5.
    EXPECT_NEAR(out[2 * 50], 0.5f, 1e-6f);
    EXPECT_LT(out[2 * 99], 0.02f);
    for (int i = 1; i < 100; ++i) ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "no step up on the way down";
    EXPECT_NEAR(out[2 * 50 + 1], 1, 1e-6f) << "music keeps its own gain";
    out = mix(m, 10);
    EXPECT_EQ(out[0], 0);

    // A pause fades out in even steps (no click), then holds the voices in silence; a
    // resume fades them back in from where the fade-out left them.
    const int f = Mixer::kPauseFadeFrames;
    // The left voice is already silent through its group gain, so the pause is followed on the
    // right channel.
    m.setPaused(true);
    out = mix(m, 5000);
    // The first paused frame is already one step of 1 / f down, and frame f - 1 reaches 0.
    EXPECT_NEAR(out[1], 1 - 1.0f / f, 1e-6f);
    for (int i = 1; i < f; ++i) ASSERT_NEAR(out[2 * (i - 1) + 1] - out[2 * i + 1], 1.0f / f, 1e-5f) << i;
    // Index 2 * f is the left sample of frame f, the first one after the fade.
    for (size_t i = 2 * f; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    out = mix(m, 5000);
    for (float s : out) ASSERT_EQ(s, 0);
    m.setPaused(false);
    out = mix(m, 2 * f);
    EXPECT_NEAR(out[1], 1.0f / f, 1e-6f);
    EXPECT_NEAR(out[2 * (f - 1) + 1], 1, 1e-6f);
    // 4 * f - 1 is the right sample of the last of the 2 * f frames; full level must be exact,
    // with no rounding left from the fade.
    EXPECT_EQ(out[4 * f - 1], 1);
    // The voices have advanced 100 + 10 frames before the pause, f in the fade-out and 2 * f since
    // the resume, which is 110 + 3 * f. This mix leaves one frame of the 10000, so an error of a
    // single frame in either direction fails a check below.
    mix(m, 10000 - 110 - 3 * f - 1);
    EXPECT_EQ(m.activeVoices(), 2) << "the pause advanced the voices by its fade alone";
    mix(m, 1);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, AStopFadesOutInAFewMillisecondsAndTheSumIsClamped) {
    Mixer m(4);
    VoiceId v = m.play({constant(1, 48000), AudioGroup::Effects, 1, -1, false});
    m.stop(v);
    auto out = mix(m, 480);
    EXPECT_NEAR(out[0], 1, 1e-6f);
    EXPECT_GT(out[2 * 100], 0);
    EXPECT_LT(out[2 * 100], out[2 * 50]);
    EXPECT_EQ(out[2 * 479], 0) << "gone within 10 ms";
    EXPECT_FALSE(m.isPlaying(v));
    m.stop(v);  // an ended id is fine

    // Three voices at 0.9 sum to 2.7, which must come out as 1.
    for (int i = 0; i < 3; ++i) m.play({constant(0.9f, 100), AudioGroup::Effects, 1, -1, false});
    out = mix(m, 10);
    EXPECT_EQ(out[0], 1.0f);
}

}  // namespace
}  // namespace tumble
