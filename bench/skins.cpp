// The skin screen through the game's own wiring, on whatever GL the machine has:
// opening it while every portrait is drawn, and its frames once the portraits are done,
// next to the stage view's, in the tier the game starts in on that GL. Without an X server:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_skins [--size WxH]
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "bench/bench_app.h"
#include "bench/window_main.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/app/install_services.h"
#include "game/content/main_scene.h"
#include "game/skins/skin_display_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stage/stage_manager.h"

namespace {

using namespace tumble;

AppOptions gOptions;

struct Game {
    RecordingLog log;
    std::unique_ptr<App> app;
    std::unique_ptr<World> world;

    explicit Game(benchmark::State& state) {
        app = bench::openBenchApp(state, log, gOptions);
        if (!app) return;
        world = std::make_unique<World>(&log);
        installServices(*world, *app, log, std::make_unique<MemoryPreferences>(), 1);
        // The tier the game starts in on this GL (auto), and meshes cut for it, as the game
        // sets them before it builds its scene.
        const QualitySettings quality = bench::benchQuality(*app);
        if (Renderer* renderer = world->service<Renderer>()) renderer->setQuality(quality);
        MainSceneContent content;
        if (std::string dir = findStagesDir(); !dir.empty())
            content.stageList = loadStageCatalog(dir, StageManager::nameList(), log).templates;
        world->loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
        // Until every portrait is drawn (one a frame after the fifth).
        for (int i = 0; i < 5 || (i < 200 && !portraitsTaken()); ++i) app->tick(*world);
    }
    ~Game() { world.reset(); }  // before the app, while its GL context lives

    void frame() {
        world->frame(1.0f / 60);
        glFinish();  // count llvmpipe's work, not just the submission
    }
    SkinManager& skins() { return *SkinManager::Instance; }
    bool portraitsTaken() {
        for (GameObject* container : {skins().displayContainer.get(), skins().animalDisplayContainer.get()})
            for (size_t i = 0; container && i < container->childCount(); ++i)
                if (auto* d = container->child(i).getComponent<SkinDisplayCtrl>(); d && !d->taken()) return false;
        return true;
    }
    void retakePortraits() {
        for (GameObject* container : {skins().displayContainer.get(), skins().animalDisplayContainer.get()})
            for (size_t i = 0; container && i < container->childCount(); ++i)
                if (auto* d = container->child(i).getComponent<SkinDisplayCtrl>()) d->retake();
    }
};

// Opening the screen as the game does (the portraits were drawn at start-up): the call and
// the first frame that shows it, a frame after it was closed (the cards' pictures kept).
void BM_SkinScreenOpen(benchmark::State& state) {
    Game g(state);
    if (!g.world) return;
    for (auto _ : state) {
        state.PauseTiming();
        g.skins().hideSkinPanel();
        g.frame();
        state.ResumeTiming();
        g.skins().showSkinPanel();
        g.frame();
    }
    state.counters["draw_calls"] = g.world->service<Renderer>()->stats().drawCalls;
}
BENCHMARK(BM_SkinScreenOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The first opening after a long stage view: the cards' pictures, let go while the screen
// was closed, are drawn anew in the frame that shows them.
void BM_SkinScreenFirstOpen(benchmark::State& state) {
    Game g(state);
    if (!g.world) return;
    for (auto _ : state) {
        state.PauseTiming();
        g.skins().hideSkinPanel();
        // Over eleven seconds of play; the stage view is not drawn meanwhile, to spare the wait.
        Camera* cam = StageManager::Instance->mainCam.get();
        if (cam) cam->setEnabled(false);
        for (int i = 0; i < 700; ++i) g.world->frame(1.0f / 60);
        if (cam) cam->setEnabled(true);
        glFinish();
        state.ResumeTiming();
        g.skins().showSkinPanel();
        g.frame();
    }
}
BENCHMARK(BM_SkinScreenFirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The same, taking every portrait again over its five frames (what the start-up pays once).
void BM_SkinScreenOpenWithPortraits(benchmark::State& state) {
    Game g(state);
    if (!g.world) return;
    for (auto _ : state) {
        state.PauseTiming();
        g.skins().hideSkinPanel();
        g.frame();
        g.retakePortraits();
        state.ResumeTiming();
        g.skins().showSkinPanel();
        for (int i = 0; i < SkinDisplayCtrl::kPortraitFrames; ++i) g.frame();
    }
    state.counters["draw_calls"] = g.world->service<Renderer>()->stats().drawCalls;
}
BENCHMARK(BM_SkinScreenOpenWithPortraits)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One frame of the open screen after its portraits are done.
void BM_SkinScreenFrame(benchmark::State& state) {
    Game g(state);
    if (!g.world) return;
    g.skins().showSkinPanel();
    for (int i = 0; i < 10; ++i) g.frame();
    for (auto _ : state) g.frame();
    state.counters["draw_calls"] = g.world->service<Renderer>()->stats().drawCalls;
}
BENCHMARK(BM_SkinScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// One frame of the stage view, to compare.
void BM_StageViewFrame(benchmark::State& state) {
    Game g(state);
    if (!g.world) return;
    for (auto _ : state) g.frame();
    state.counters["draw_calls"] = g.world->service<Renderer>()->stats().drawCalls;
}
BENCHMARK(BM_StageViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return tumble::bench::runWithWindowOptions(argc, argv, gOptions); }
