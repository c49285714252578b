// Frame cost of the main scene during an attempt (the first stage, arranged as its stored
// solution and released), through the game's own wiring, on whatever GL the machine has:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_main_scene [--size WxH]
// BM_MainSceneFrame/<tier>: 300 frames (five seconds of play from the release) per
// repetition; counters: the frames' median and p99 (ms, wall clock, each frame finished with
// glFinish), draw calls and triangles (3D and interface), samples.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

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
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"

namespace {

using namespace tumble;
using Clock = std::chrono::steady_clock;

AppOptions gOptions;

void BM_MainSceneFrame(benchmark::State& state) {
    const auto tier = static_cast<QualityTier>(state.range(0));
    RecordingLog log;
    auto app = bench::openBenchApp(state, log, gOptions);
    if (!app) return;
    const StageCatalog catalog = loadStageCatalog(findStagesDir(), StageManager::nameList(), log);
    World world(&log);  // destroyed before the app, while its GL context lives
    installServices(world, *app, log, std::make_unique<MemoryPreferences>(), 1);
    Renderer* renderer = world.service<Renderer>();
    if (!renderer || catalog.templates.empty()) {
        state.SkipWithError("needs a window with GL and the stage files");
        return;
    }
    // As the game sets them before it builds its scene: the tier, and meshes cut for it.
    const QualitySettings quality = bench::benchQuality(*app, tier);
    renderer->setQuality(quality);
    MainSceneContent content;
    content.stageList = catalog.templates;
    content.startStage = 0;
    world.loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
    for (int i = 0; i < 10; ++i) app->tick(world);
    StageManager& m = *StageManager::Instance;
    applyStageSolution(catalog.defs[catalog.indexOf(m.crntStage->gameObject().name())], m.crntStage->gameObject());
    m.startStage();

    FrameStats stats;
    const auto* ui = world.service<ui::UiLayer>();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.frame(1.0f / 60);
        glFinish();  // count the GPU's (here llvmpipe's) work, not just the submission
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        stats.addFrame(seconds, renderer->stats().drawCalls + static_cast<int>(ui->lastDrawList().commands.size()),
                       renderer->stats().triangles + static_cast<long>(ui->lastDrawList().triangleCount()));
    }
    const FrameSummary s = stats.summary();
    state.counters["median_ms"] = s.medianMs;
    state.counters["p99_ms"] = s.p99Ms;
    state.counters["draw_calls"] = s.maxDrawCalls;
    state.counters["triangles"] = s.maxTriangles;
    state.counters["samples"] = renderer->samples();
}
BENCHMARK(BM_MainSceneFrame)
    ->ArgName("tier")
    ->Arg(static_cast<int>(QualityTier::High))
    ->Arg(static_cast<int>(QualityTier::Low))
    ->Arg(static_cast<int>(QualityTier::Lower))
    ->Arg(static_cast<int>(QualityTier::Lowest))
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tumble::bench::runWithWindowOptions(argc, argv, gOptions); }
