// Clips made in code: a tone has its pitch and its length, a glide moves its pitch as it
// should, and what rings past the end of a wrapping clip comes round to its start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sound_builder.h"

namespace tumble {
namespace {

/// Upward zero crossings of samples [from, to): the cycles of a clean tone.
int cycles(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SoundBuilder, AToneHasItsPitchLengthAndEnvelopeAndAGlideMovesItsPitch) {
    SoundPtr tone = SoundBuilder("t", 0.5).add(Tone{.start = 0.1, .length = 0.2, .hz = 1000, .release = 0.1}).build();
    ASSERT_EQ(tone->samples.size(), 24000u);
    EXPECT_EQ(tone->name, "t");
    const auto& s = tone->samples;
    EXPECT_EQ(s[4799], 0) << "silent before its start";
    EXPECT_NEAR(cycles(s, 4800, 14400), 200, 1);
    EXPECT_EQ(s[14500], 0) << "silent after its end";
    float peakHeld = 0, peakTail = 0;
    for (size_t i = 6000; i < 9600; ++i) peakHeld = std::max(peakHeld, std::abs(s[i]));
    for (size_t i = 14000; i < 14400; ++i) peakTail = std::max(peakTail, std::abs(s[i]));
    EXPECT_NEAR(peakHeld, 1, 1e-3f) << "held at full level";
    EXPECT_LT(peakTail, 0.05f) << "died away by its end";

    SoundPtr glide = SoundBuilder("g", 1).add(Tone{.length = 1, .hz = 200, .toHz = 800, .attack = 0, .release = 1}).build();
    // An exponential glide from 200 to 800 Hz: 200 * (4^0.1 - 1) / ln 4 = 21.5 cycles in its
    // first tenth of a second, 200 * (4 - 4^0.9) / ln 4 = 74.7 in its last.
    EXPECT_NEAR(cycles(glide->samples, 0, 4800), 21.5, 1.5);
    EXPECT_NEAR(cycles(glide->samples, 43200, 48000), 74.7, 1.5);
}

TEST(SoundBuilder, AWrappingClipTakesItsTailRoundToTheStart) {
    Tone late{.start = 0.09, .length = 0.05, .hz = 500, .release = 0.05};
    SoundPtr wrapped = SoundBuilder("w", 0.1, true).add(late).build();
    SoundPtr cut = SoundBuilder("c", 0.1).add(late).build();
    float head = 0;
    for (size_t i = 0; i < 1000; ++i) head = std::max(head, std::abs(wrapped->samples[i]));
    EXPECT_GT(head, 0.1f);
    for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(cut->samples[i], 0);
    EXPECT_EQ(SoundBuilder("n", 0.1).add(NoiseBurst{}).build()->samples,
              SoundBuilder("n", 0.1).add(NoiseBurst{}).build()->samples)
        << "the same calls make the same noise";
}

}  // namespace
}  // namespace tumble
