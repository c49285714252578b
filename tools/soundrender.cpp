// soundrender [--out DIR]: writes every sound of the game as DIR/<name>.wav (mono, 16 bit,
// 48 kHz; DIR defaults to the current folder), to listen to or look at, and prints each
// one's levels: peak, loudest 10 ms, the steps at its start and end (and round its loop),
// and what would be wrong with it. Exits 1 when a sound clips, clicks or is silent.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/clip_levels.h"
#include "engine/audio/wav_file.h"
#include "game/content/game_sounds.h"

int main(int argc, char** argv) {
    using namespace tumble;
    std::string dir = ".";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            dir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: soundrender [--out DIR]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    const GameSounds s = makeGameSounds();
    const std::vector<SoundPtr> all = {s.pick,      s.gate, s.cannon, s.impact, s.bounce,
                                       s.excellent, s.coin, s.splash, s.bite,   s.music};
    int bad = 0;
    std::printf("%-10s %6s %6s %6s %8s %8s %8s %8s %8s  %s\n", "sound", "secs", "peak", "loud", "dc", "start",
                "end", "seam", "maxstep", "verdict");
    for (const SoundPtr& clip : all) {
        const bool loops = clip == s.music;
        const ClipLevels l = measureClip(*clip);
        const std::string fault = clipFault(l, loops);
        std::printf("%-10s %6.3f %6.3f %6.3f %8.5f %8.5f %8.5f %8.5f %8.5f  %s\n", clip->name.c_str(), clip->seconds(),
                    l.peak, l.loudestRms, l.dc, l.startStep, l.endStep, l.seamStep, l.largestStep,
                    fault.empty() ? "ok" : fault.c_str());
        bad += !fault.empty();
        const std::string path = dir + "/" + clip->name + ".wav";
        if (std::string err = writeWav(*clip, path); !err.empty()) {
            std::fprintf(stderr, "soundrender: %s\n", err.c_str());
            return 2;
        }
    }
    return bad ? 1 : 0;
}
