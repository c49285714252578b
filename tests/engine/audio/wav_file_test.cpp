// A clip written as a WAV file: the header a player reads, and the samples as 16-bit PCM.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/wav_file.h"

namespace tumble {
namespace {

// Reads a little-endian number of up to 4 bytes by starting at the highest byte and shifting it up
// as lower ones join. The cast to unsigned char keeps a byte of 0x80 or more from being
// sign-extended over the others.
std::uint32_t le(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(WavFile, AClipIsWrittenAsMono16BitPcmAtTheMixersRateAndAnUnwritablePathIsNamed) {
    SoundClip clip;
    clip.samples = {0, 0.5f, -2, 1};
    const std::string path = ::testing::TempDir() + "/clip.wav";
    ASSERT_EQ(writeWav(clip, path), "");
    std::ifstream f(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // 44 bytes of header, then 4 samples of 2 bytes.
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(le(b, 4, 4), 36u + 8u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(kAudioSampleRate));
    // Bytes per second: one channel of 2 bytes for each sample.
    EXPECT_EQ(le(b, 28, 4), static_cast<std::uint32_t>(2 * kAudioSampleRate));
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le(b, 40, 4), 8u);
    // Full scale is 32767 both ways: 0.5 * 32767 = 16383.5 rounds to 16384, and -2 is clamped to
    // -1, giving -32767 and not -32768.
    const std::int16_t expected[] = {0, 16384, -32767, 32767};  // beyond full scale is clamped
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)), expected[i]) << i;
    std::remove(path.c_str());

    const std::string err = writeWav(clip, "/nonexistent-folder/clip.wav");
    EXPECT_NE(err.find("/nonexistent-folder/clip.wav"), std::string::npos) << err;
}

}  // namespace
}  // namespace tumble
