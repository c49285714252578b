// Frame cost of the gallery scene (3D diorama with the interface over it) through the game's
// own wiring, on whatever GL the machine has. Without an X server:
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/bench_gallery [--size WxH]
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>


#include "bench/bench_app.h"
#include "bench/window_main.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/renderer.h"
#include "game/app/install_services.h"
#include "game/content/gallery_scene.h"

namespace {

using namespace tumble;

AppOptions gOptions;

/// Times frames of the gallery in a window, on a world that `setUp` gives its services.
template <class SetUp>
void timeGalleryFrames(benchmark::State& state, SetUp setUp) {
    RecordingLog log;
    auto app = bench::openBenchApp(state, log, gOptions);
    if (!app) return;
    World world(&log);  // destroyed before the app, while its GL context lives
    setUp(world, *app, log);
    world.loadScene({"gallery", [](World& w) { buildGalleryScene(w); }});
    for (int i = 0; i < 10; ++i) app->tick(world);
    for (auto _ : state) {
        world.frame(1.0f / 60);
        glFinish();  // count the GPU's (here llvmpipe's) work, not just the submission
    }
    state.counters["draw_calls_3d"] = world.service<Renderer>()->stats().drawCalls;
    state.counters["width"] = app->pixelWidth();
    state.counters["height"] = app->pixelHeight();
}

void BM_GalleryFrame(benchmark::State& state) {
    timeGalleryFrames(state, [](World& world, App& app, Log& log) {
        installServices(world, app, log, std::make_unique<MemoryPreferences>(), 1);
    });
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);

// The same scene with only the 3D renderer, to tell the interface's share of the frame.
void BM_GalleryFrame3dOnly(benchmark::State& state) {
    timeGalleryFrames(state, [](World& world, App&, Log&) {
        world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
        world.addService<Renderer>(std::make_unique<Renderer>(world));
    });
}
BENCHMARK(BM_GalleryFrame3dOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return tumble::bench::runWithWindowOptions(argc, argv, gOptions); }
