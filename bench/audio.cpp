// Cost of mixing: 16 voices (15 effects and the music loop) at 48 kHz, pulled in the 512-frame
// blocks the sound device asks for. The core_pct counter is the share of one core the mixing
// takes to keep up with real time (the budget is 2%). And the cost of making the game's
// sounds, paid once at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_builder.h"
#include "game/content/game_sounds.h"

namespace {

using namespace tumble;

void BM_Mix16Voices(benchmark::State& state) {
    const int block = static_cast<int>(state.range(0));
    Mixer mixer(16);
    for (int i = 0; i < 16; ++i) {
        SoundPtr clip = SoundBuilder("voice", 1.0 + 0.1 * i, true)
                           .add(Tone{.length = 1.0, .hz = 200.0 + 40 * i, .wave = Wave::Triangle, .release = 0.5})
                           .add(NoiseBurst{.start = 0.2, .length = 0.3})
                           .normalize(0.5f)
                           .build();
        // Every voice loops so that all 16 stay busy for the whole run.
        mixer.play({clip, i == 0 ? AudioGroup::Music : AudioGroup::Effects, 0.7f, (i % 5 - 2) * 0.4f, true});
    }
    std::vector<float> out(2 * static_cast<size_t>(block));
    for (auto _ : state) {
        mixer.mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double audioSeconds = static_cast<double>(state.iterations()) * block / kAudioSampleRate;
    state.counters["core_pct"] =
        benchmark::Counter(audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_Mix16Voices)->Arg(512)->Arg(256)->Unit(benchmark::kMicrosecond);

/// Making every sound of the game in code, as the first scene does once.
void BM_MakeGameSounds(benchmark::State& state) {
    size_t frames = 0;
    for (auto _ : state) {
        GameSounds s = makeGameSounds();
        frames = 0;
        for (const SoundPtr& c : {s.pick, s.gate, s.cannon, s.impact, s.bounce, s.excellent, s.coin, s.splash, s.bite,
                                  s.music})
            frames += c->samples.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["MB"] = static_cast<double>(frames * sizeof(float)) / (1 << 20);
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
