// The main scene's first frames, as a fresh world shows them through the game's own wiring,
// on whatever GL the machine has: building the scene, then the frames in which the portrait
// rigs take their pictures (one a frame), in the tier the game starts in on that GL.
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_start_frames
// BM_MainSceneStart: one world per repetition, built and run for 60 frames. Counters:
// first_build_ms (the process's first scene, with its shared templates), later_build_ms
// (the slowest build after it), first_frame_ms (frame 0: uploads and shaders), and of
// frames 1-59 the slowest (later_longest_ms, later_longest_frame) and the most draw calls
// (later_max_draw_calls): a frame that draws every portrait at once shows there.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_app.h"
#include "bench/window_main.h"
#include "engine/core/world.h"
#include "engine/platform/frame_stats.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_layer.h"
#include "game/app/install_services.h"
#include "game/content/main_scene.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"

namespace {

using namespace tumble;
using Clock = std::chrono::steady_clock;

AppOptions gOptions;
constexpr int kFrames = 60;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_MainSceneStart(benchmark::State& state) {
    RecordingLog log;
    auto app = bench::openBenchApp(state, log, gOptions);
    if (!app) return;
    MainSceneContent content;
    content.stageList = loadStageCatalog(findStagesDir(), StageManager::nameList(), log).templates;
    content.startStage = 0;
    if (content.stageList.empty()) {
        state.SkipWithError("needs the stage files");
        return;
    }
    const QualitySettings quality = bench::benchQuality(*app);

    double firstBuild = -1, laterBuild = 0, firstFrame = 0, laterLongest = 0, laterFrame = 0, laterDraws = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto world = std::make_unique<World>(&log);
        installServices(*world, *app, log, std::make_unique<MemoryPreferences>(), 1);
        Renderer* renderer = world->service<Renderer>();
        if (!renderer) {
            state.SkipWithError("needs a window with GL");
            return;
        }
        renderer->setQuality(quality);
        const auto build = Clock::now();
        world->loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
        const double buildMs = msSince(build);
        if (firstBuild < 0) firstBuild = buildMs;
        else laterBuild = std::max(laterBuild, buildMs);

        FrameStats stats;
        const auto* ui = world->service<ui::UiLayer>();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = Clock::now();
            app->tick(*world);  // the world's frame, the swap and glFinish, as the game runs it
            const double ms = msSince(t0);
            if (i == 0) firstFrame = std::max(firstFrame, ms);
            stats.addFrame(ms / 1000, renderer->stats().drawCalls + static_cast<int>(ui->lastDrawList().commands.size()),
                           renderer->stats().triangles + static_cast<long>(ui->lastDrawList().triangleCount()));
        }
        const FrameSummary later = stats.summary(kFrames - 1);
        if (!later.longest.empty() && later.longest.front().ms > laterLongest) {
            laterLongest = later.longest.front().ms;
            laterFrame = static_cast<double>(later.longest.front().index);
        }
        laterDraws = std::max(laterDraws, later.maxDrawCalls);
        world.reset();  // before the app, while its GL context lives
        state.SetIterationTime(msSince(start) / 1000);
    }
    state.counters["first_build_ms"] = firstBuild;
    state.counters["later_build_ms"] = laterBuild;
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["later_longest_ms"] = laterLongest;
    state.counters["later_longest_frame"] = laterFrame;
    state.counters["later_max_draw_calls"] = laterDraws;
}
BENCHMARK(BM_MainSceneStart)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tumble::bench::runWithWindowOptions(argc, argv, gOptions); }
