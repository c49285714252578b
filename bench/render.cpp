// Frame cost of the demo diorama on the real renderer, and a screenshot of it.
//   bench_render [--size WxH] [benchmark flags]         time frames (glFinish included)
//   bench_render --screenshot PATH [--frames N] [--size WxH]   write frame N as a PNG
// Without an X server run it with SDL_VIDEODRIVER=offscreen (Mesa llvmpipe); under Xvfb use
// xvfb-run -a. Pin cores for a phone-like budget: taskset -c 0,1 bench_render.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_app.h"
#include "engine/core/world.h"
#include "engine/platform/app_options.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/demo_scene.h"
#include "engine/render/light.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace {

using namespace tumble;

AppOptions gOptions;

void BM_DemoFrame(benchmark::State& state) {
    RecordingLog log;
    auto app = bench::openBenchApp(state, log, gOptions);
    if (!app) return;
    {
        World world(&log);
        Renderer::Options options;
        options.samples = static_cast<int>(state.range(0));
        Renderer* renderer = &world.addService<Renderer>(std::make_unique<Renderer>(world, options));
        DemoScene demo = buildDemoScene(world);
        demo.light->setShadows(state.range(1) != 0);
        for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
        long frames = 0;
        for (auto _ : state) {
            // Keep confetti in the air, as at the end of a stage.
            if (++frames % 90 == 0) demo.confetti->play();
            world.frame(1.0f / 60);
            glFinish();
        }
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["shadow_draws"] = renderer->stats().shadowDrawCalls;
        state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
        state.counters["samples"] = renderer->samples();
    }
}
// Arguments: samples per pixel, shadows on. The first is what the game runs.
BENCHMARK(BM_DemoFrame)->ArgNames({"samples", "shadows"})->Args({4, 1})->Args({1, 1})->Args({4, 0})->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

int screenshot(const std::string& path) {
    RecordingLog log;
    std::string error;
    auto app = App::create(gOptions, log, &error);
    if (!app) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    World world(&log);
    Renderer::Options keep;
    keep.keepLastFrame = true;
    Renderer* renderer = &world.addService<Renderer>(std::make_unique<Renderer>(world, keep));
    buildDemoScene(world);
    while (app->tick(world)) {
    }
    if (std::string err = saveScreenshot(*renderer, path); !err.empty()) {
        std::fprintf(stderr, "bench_render: %s\n", err.c_str());
        return 1;
    }
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Error) std::fprintf(stderr, "log: %s\n", line.text.c_str());
    std::printf("wrote %s (%dx%d, %d draw calls, %d in the shadow pass, %dx MSAA)\n", path.c_str(),
                app->pixelWidth(), app->pixelHeight(), renderer->stats().drawCalls, renderer->stats().shadowDrawCalls,
                renderer->samples());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> shot;
    std::vector<std::string> engineArgs;
    std::vector<char*> rest{argv[0]};
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--screenshot" && i + 1 < args.size()) shot = args[++i];
        else if ((args[i] == "--size" || args[i] == "--frames") && i + 1 < args.size()) {
            engineArgs.push_back(args[i]);
            engineArgs.push_back(args[++i]);
        } else rest.push_back(argv[i + 1]);
    }
    if (std::string err = tumble::parseAppOptions(engineArgs, gOptions); !err.empty()) {
        std::fprintf(stderr, "bench_render: %s\n", err.c_str());
        return 1;
    }
    if (shot) {
        if (!gOptions.frames) gOptions.frames = 30;
        return screenshot(*shot);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
