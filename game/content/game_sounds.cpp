// The game's sounds, synthesised: short tones and filtered noise shaped by envelopes, and a
// light loop of music in C major. Levels are set here so that the effects sit over the music.
#include "game/content/game_sounds.h"

#include <chrono>
#include <cmath>
#include <future>
#include <optional>

#include "engine/audio/sound_builder.h"

namespace tumble {

namespace {

/// Frequency of a note: semitones from A4 (440 Hz).
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Semitones from A4 of the notes the music uses.
constexpr int C3 = -21, F3 = -16, G3 = -14, A3 = -12;
constexpr int C4 = -9, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, C6 = 15;

SoundPtr pick() {
    return SoundBuilder("pick", 0.06)
        .add(Tone{.length = 0.045, .hz = 1500, .toHz = 1100, .wave = Wave::Sine, .attack = 0.001})
        .add(NoiseBurst{.length = 0.012, .cutoffHz = 6000, .gain = 0.6f})
        .normalize(0.45f)
        .build();
}

SoundPtr gate() {
    // Two wooden knocks, the second as the wings swing free, over a short low body.
    return SoundBuilder("gate", 0.22)
        .add(NoiseBurst{.length = 0.05, .cutoffHz = 2500, .toCutoffHz = 900, .gain = 1})
        .add(Tone{.length = 0.07, .hz = 320, .toHz = 240, .wave = Wave::Triangle, .gain = 0.5f, .attack = 0.001})
        .add(NoiseBurst{.start = 0.07, .length = 0.06, .cutoffHz = 1800, .toCutoffHz = 700, .gain = 0.8f})
        .add(Tone{.start = 0.07, .length = 0.1, .hz = 260, .toHz = 180, .wave = Wave::Triangle, .gain = 0.4f})
        .normalize(0.7f)
        .build();
}

SoundPtr cannon() {
    return SoundBuilder("cannon", 0.6)
        .add(NoiseBurst{.length = 0.55, .cutoffHz = 1600, .toCutoffHz = 120, .gain = 1, .attack = 0.002})
        .add(Tone{.length = 0.4, .hz = 110, .toHz = 45, .wave = Wave::Sine, .gain = 0.9f})
        .normalize(0.8f)
        .build();
}

SoundPtr impact() {
    // A soft body on wood: a falling low tone and a muffled knock, mostly over in 0.1 s.
    return SoundBuilder("impact", 0.16)
        .add(Tone{.length = 0.14, .hz = 150, .toHz = 70, .wave = Wave::Sine, .attack = 0.001})
        .add(NoiseBurst{.length = 0.05, .cutoffHz = 900, .toCutoffHz = 300, .gain = 0.9f})
        .normalize(0.8f)
        .build();
}

SoundPtr bounce() {
    return SoundBuilder("bounce", 0.4)
        .add(Tone{.length = 0.38,
                  .hz = 180,
                  .toHz = 520,
                  .wave = Wave::Triangle,
                  .attack = 0.004,
                  .vibratoHz = 18,
                  .vibratoDepth = 0.05,
                  .release = 0.2})
        .normalize(0.6f)
        .build();
}

SoundPtr excellent() {
    // A rising major arpeggio and a held top note with a sparkle over it.
    SoundBuilder b("excellent", 1.4);
    const int notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i) {
        b.add(Tone{.start = 0.11 * i, .length = 0.2, .hz = note(notes[i]), .wave = Wave::Square, .gain = 0.5f});
        b.add(Tone{.start = 0.11 * i, .length = 0.2, .hz = note(notes[i] - 12), .wave = Wave::Triangle, .gain = 0.4f});
    }
    b.add(Tone{.start = 0.33,
               .length = 1.05,
               .hz = note(C6),
               .wave = Wave::Square,
               .gain = 0.5f,
               .attack = 0.01,
               .vibratoHz = 6,
               .vibratoDepth = 0.006,
               .release = 0.6});
    b.add(Tone{.start = 0.33, .length = 1.05, .hz = note(C5), .wave = Wave::Triangle, .gain = 0.45f, .release = 0.6});
    b.add(Tone{.start = 0.33, .length = 1.05, .hz = note(G4), .wave = Wave::Triangle, .gain = 0.35f, .release = 0.6});
    for (int i = 0; i < 5; ++i)
        b.add(Tone{.start = 0.4 + 0.09 * i, .length = 0.12, .hz = note(C6 + 7 + (i % 2) * 5), .gain = 0.15f});
    return b.normalize(0.75f).build();
}

SoundPtr coin() {
    return SoundBuilder("coin", 0.05)
        .add(Tone{.length = 0.04, .hz = note(E5 + 12), .wave = Wave::Square, .gain = 0.6f, .attack = 0.0005})
        .add(Tone{.length = 0.04, .hz = note(B4 + 24), .gain = 0.4f, .attack = 0.0005})
        .normalize(0.35f)
        .build();
}

SoundPtr splash() {
    // The hit of the water, its hiss dying away, and a few bubbles rising.
    SoundBuilder b("splash", 0.9);
    b.add(NoiseBurst{.length = 0.8, .cutoffHz = 5000, .toCutoffHz = 400, .gain = 1, .attack = 0.005});
    b.add(Tone{.length = 0.12, .hz = 200, .toHz = 90, .gain = 0.5f});
    const double bubbles[][2] = {{0.18, 500}, {0.27, 650}, {0.33, 560}, {0.45, 720}};
    for (auto& bub : bubbles)
        b.add(Tone{.start = bub[0], .length = 0.06, .hz = bub[1], .toHz = bub[1] * 1.8, .gain = 0.25f});
    return b.normalize(0.7f).build();
}

SoundPtr bite() {
    // Two quick snaps of the jaws over a growl.
    return SoundBuilder("bite", 0.4)
        .add(Tone{.length = 0.35, .hz = 95, .toHz = 70, .wave = Wave::Saw, .gain = 0.35f, .attack = 0.02,
                  .vibratoHz = 30, .vibratoDepth = 0.08})
        .add(NoiseBurst{.start = 0.02, .length = 0.05, .cutoffHz = 3500, .toCutoffHz = 1200, .gain = 1})
        .add(NoiseBurst{.start = 0.15, .length = 0.06, .cutoffHz = 3000, .toCutoffHz = 900, .gain = 0.9f})
        .normalize(0.8f)
        .build();
}

SoundPtr music() {
    // Eight bars at 112 beats a minute: C, A minor, F, G, twice, the second time with a
    // little melody. Bass on the beats, a plucked broken chord on the eighths, a soft tick
    // on the off-beats. The builder wraps the tails, so the loop has no seam.
    const double beat = 60.0 / 112.0;
    const int bars = 8;
    SoundBuilder b("music", bars * 4 * beat, true);
    const int roots[] = {C3, A3 - 12, F3, G3};
    const int chords[][3] = {{C4, E4, G4}, {A3, C4, E4}, {F3 + 12, A4 - 12, C5 - 12}, {G3 + 12, B4 - 12, D5 - 12}};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            b.add(Tone{.start = t0 + q * beat, .length = beat * 0.9, .hz = note(roots[c]), .wave = Wave::Triangle,
                       .gain = 0.5f, .attack = 0.01, .release = beat * 0.5});
            b.add(NoiseBurst{.start = t0 + (q + 0.5) * beat, .length = 0.04, .cutoffHz = 9000, .gain = 0.12f});
        }
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            b.add(Tone{.start = t0 + e * beat / 2, .length = beat * 0.6, .hz = note(chords[c][order[e]]),
                       .wave = Wave::Sine, .gain = 0.22f, .attack = 0.004});
    }
    // The melody of the second half: a note a beat, resting on the last beat of each bar.
    const int melody[][3] = {{E5, D5, C5}, {C5, B4, A4}, {A4, C5, F4 + 12}, {D5, B4, G4}};
    for (int bar = 4; bar < bars; ++bar)
        for (int q = 0; q < 3; ++q)
            b.add(Tone{.start = (bar * 4 + q) * beat, .length = beat * 0.95, .hz = note(melody[bar - 4][q]),
                       .wave = Wave::Triangle, .gain = 0.28f, .attack = 0.01, .vibratoHz = 5, .vibratoDepth = 0.004,
                       .release = beat * 0.6});
    return b.normalize(0.35f).build();
}

}  // namespace

GameSounds makeGameSounds() {
    return {pick(), gate(), cannon(), impact(), bounce(), excellent(), coin(), splash(), bite(), music()};
}

namespace {

struct Made {
    std::optional<GameSounds> sounds;
    std::future<GameSounds> pending;
};

Made& made() {
    static Made m;
    return m;
}

}  // namespace

void prepareGameSounds() {
#ifndef __EMSCRIPTEN__  // the browser build has no threads: the sounds are made on first use
    Made& m = made();
    if (m.sounds || m.pending.valid()) return;
    m.pending = std::async(std::launch::async, makeGameSounds);
#endif
}

bool gameSoundsReady() {
    const Made& m = made();
    return m.sounds || !m.pending.valid() || m.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const GameSounds& gameSounds() {
    Made& m = made();
    if (!m.sounds) m.sounds = m.pending.valid() ? m.pending.get() : makeGameSounds();
    return *m.sounds;
}

}  // namespace tumble
