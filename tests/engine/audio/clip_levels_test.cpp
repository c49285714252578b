// Reading a clip's waveform: the faults a listener would hear (a click at an edge or at the
// loop's seam, clipping, silence, an offset) are named, and a clean clip has none.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/clip_levels.h"
#include "engine/audio/sound_builder.h"

namespace tumble {
namespace {

TEST(ClipLevels, AClicksClipsSilenceAndOffsetsAreNamedAndACleanToneHasNone) {
    const SoundPtr clean = SoundBuilder("t", 0.2).add(Tone{.length = 0.2, .hz = 440}).normalize(0.5f).build();
    const ClipLevels l = measureClip(*clean);
    EXPECT_NEAR(l.peak, 0.5f, 1e-6f);
    EXPECT_GT(l.loudestRms, 0.2f);
    EXPECT_EQ(clipFault(l, false), "");

    // Each row: a change to the clean tone and the fault it must show.
    struct Row {
        const char* what;
        void (*change)(std::vector<float>&);
        bool loops;
        const char* fault;
    } rows[] = {
        {"cut off at the start", [](std::vector<float>& s) { s.erase(s.begin(), s.begin() + 30); }, false,
         "clicks at its start"},
        {"cut off at the end", [](std::vector<float>& s) { s.resize(s.size() / 4 + 27); }, false, "clicks at its end"},
        {"as a loop that does not meet itself", [](std::vector<float>& s) { s.resize(s.size() / 4 + 27); }, true,
         "clicks where the loop goes round"},
        {"driven to full scale", [](std::vector<float>& s) { s[500] = 1; }, false, "reaches full scale (clips)"},
        {"far too quiet", [](std::vector<float>& s) { for (float& v : s) v *= 0.01f; }, false,
         "silent (its loudest 10 ms are under -40 dB)"},
        {"with an offset", [](std::vector<float>& s) { for (size_t i = 100; i + 100 < s.size(); ++i) s[i] += 0.05f; },
         false, "carries an offset"},
    };
    for (const Row& r : rows) {
        SoundClip c = *clean;
        r.change(c.samples);
        const std::string fault = clipFault(measureClip(c), r.loops);
        EXPECT_NE(fault.find(r.fault), std::string::npos) << r.what << ": " << fault;
    }
}

}  // namespace
}  // namespace tumble
