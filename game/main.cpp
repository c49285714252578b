// Tumble's desktop entry: reads the command line, opens the data folder, the log and the
// preferences store, sets up the engine's services and runs the frame loop in a window (or
// headless).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/world.h"
#include "engine/platform/app_options.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/file_log.h"
#include "engine/platform/frame_overlay.h"
#include "engine/platform/frame_watch.h"
#include "engine/platform/sdl_app.h"
#include "engine/platform/sqlite_preferences.h"
#include "engine/platform/watched_preferences.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/render/window_capture.h"
#include "engine/sched/scheduler.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/asset_path.h"
#include "game/app/ad_network_choice.h"
#include "game/app/game_options.h"
#include "game/app/install_ad_layer.h"
#include "game/app/install_services.h"
#include "game/content/gallery_scene.h"
#include "game/content/game_sounds.h"
#include "game/content/main_scene.h"
#include "game/services/unsaved_progress_notice.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"

namespace {

// Printed to stdout for a help request and appended to the error when either parser rejects the
// command line. The defaults quoted here are plain text, so they must be kept in step by hand with
// the code that applies them.
constexpr const char* kUsage =
    "usage: tumble [--headless] [--mute] [--frames N] [--size WxH] [--data-dir PATH]\n"
    "              [--scene NAME] [--stage N] [--debug] [--solve] [--release]\n"
    "              [--screenshot out.png]\n"
    "              [--safe-area x,y,w,h] [--quality TIER]\n"
    "              [--frame-report FILE] [--fps] [--ads SETTINGS] [--ad-server URL]\n"
    "  --headless        run the game loop with no window (and no sound)\n"
    "  --mute            open no sound device\n"
    "  --frames N        stop after N frames (60 with --screenshot)\n"
    "  --size WxH        window size in pixels (default 540x960)\n"
    "  --data-dir PATH   where progress and the log are kept\n"
    "                    (default $TUMBLE_DATA_DIR, else $XDG_DATA_HOME/tumble)\n"
    "  --scene NAME      the scene to show: main (the game, default) or gallery\n"
    "  --stage N         start at stage number N (0 is the first; progress is kept)\n"
    "  --debug           show the debug buttons that skip between stages\n"
    "  --solve           arrange the first stage as its stored solution and release\n"
    "                    the character (to watch or screenshot a clear)\n"
    "  --release         release the first stage's character untouched (to watch or\n"
    "                    screenshot a miss and the animal's bite)\n"
    "  --screenshot PNG  write the last frame to a PNG file\n"
    "                    (SDL_VIDEODRIVER=offscreen renders without a display)\n"
    "  --safe-area RECT  pretend only x,y,w,h (pixels, y up) is free of notches\n"
    "  --quality TIER    high (4x anti-aliasing, soft shadows), low (one sample,\n"
    "                    two-tap shadows, the scene at 3/4 size), lower (one-tap\n"
    "                    shadows, the scene at 3/5), lowest (the scene at 1/2,\n"
    "                    less in a big window) or\n"
    "                    auto (default: by the device, stepping down if frames run\n"
    "                    slow; a screenshot pins high)\n"
    "  --frame-report F  write the run's frame-time statistics to F as JSON at exit\n"
    "  --fps             show frame time, draw calls and triangles over the picture\n"
    "  --ads SETTINGS    how the built-in ad network behaves, as in\n"
    "                    fill=0.8,latency=0.5,error=0.1 (default $TUMBLE_ADS)\n"
    "  --ad-server URL   get ads from this ad server (tools/adserver) instead\n";

// Prints the message to stderr and returns the exit status 1, so that main can report and leave in
// one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "tumble: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Sets things up in order of dependence: options, data folder, lock, log, preferences, app, then
// the world and its services. A step that cannot be done without returns through fail(), and the
// locals built so far are destroyed in reverse order. Missing stages or ad settings are only
// logged, and the game still starts.
int main(int argc, char** argv) {
    using namespace tumble;
    // Taken before any other work, so that the frame watch can count start-up from here.
    const auto processStart = FrameWatch::Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    if (std::string err = parseAppOptions(args, options); !err.empty()) return fail(err + "\n" + kUsage);
    GameOptions game;
    // The engine's parser runs first and leaves the arguments it does not handle in `rest`; the
    // game's parser takes those.
    if (std::string err = parseGameOptions(options.rest, game); !err.empty()) return fail(err + "\n" + kUsage);
    // Looked at only after both parsers succeed, so a bad option beside the help request still
    // ends in an error.
    if (game.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!game.screenshot.empty()) {
        if (options.headless)
            return fail("--screenshot draws a picture and needs a window: drop --headless "
                        "(SDL_VIDEODRIVER=offscreen renders without a display)");
        // The picture is taken at a known last frame, so a count must be set. The capture callback
        // below dereferences options.frames and relies on this default.
        if (!options.frames) options.frames = 60;
        if (*options.frames < 1) return fail("--screenshot needs at least one frame (--frames 1 or more)");
    }

    // Synthesised on a worker while the window opens and the scene is built.
    if (!options.headless) prepareGameSounds();

    // Finding the folder and preparing it share one error check: prepareDataDir runs only when a
    // path was found, and its result replaces the first.
    DataDir dir = resolveDataDir(options.dataDir);
    if (dir.ok()) dir = prepareDataDir(dir.path);
    if (!dir.ok()) return fail(dir.error);
    // Held until main returns; a second copy saving into the same store would lose progress.
    std::string error;
    // Acquired before the log and the preferences are opened in the folder, and, being declared
    // earlier, released after both are closed.
    auto dirLock = DataDirLock::acquire(dir.path, &error);
    if (!dirLock) return fail(error);

    FileLog log(dir.path);
    auto prefs = SqlitePreferences::open(dir.path + "/" + std::string(SqlitePreferences::kFileName), log, &error);
    if (!prefs) return fail(error);

    auto app = App::create(options, log, &error);
    if (!app) return fail(error);

    // These two outlive the block below, because the picture is written and a report failure
    // returned only after the world is gone.
    Image shot;
    std::string reportError;
    {
        // The world goes before the app, while the GL context its renderer used still exists.
        World world(&log);
        // The clock's tick count serves as the seed, so it differs from run to run.
        auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        // A save the disk refuses is told to the player, not only logged.
        installServices(world, *app, log, std::make_unique<WatchedPreferences>(std::move(prefs), noticeUnsavedProgress),
                        seed);
        FrameWatch::Options watchOptions;
        watchOptions.processStart = processStart;
        // A screenshot shows one fixed picture: the tier asked for, else high, held throughout.
        watchOptions.holdTier = !game.screenshot.empty();
        // An explicit --quality wins in both cases. Without one, a screenshot gets High and an
        // ordinary run Auto; `--screenshot a.png --quality low` is drawn, and held, at low.
        watchOptions.mode = options.quality.value_or(watchOptions.holdTier ? QualityMode::High : QualityMode::Auto);
        if (watchOptions.holdTier && !options.quality) watchOptions.reason = "a screenshot's default";
        FrameWatch watch(world, *app, watchOptions);
        // A size the driver cannot give a framebuffer would run on drawing nothing at all.
        if (Renderer* renderer = world.service<Renderer>())
            if (std::string err = renderer->prepareScreen(); !err.empty()) return fail(err + "; pass a smaller --size");
        if (game.safeArea) ui::screen(world).setSafeArea(*game.safeArea);
        auto network = makeAdNetwork(game, world, &error);
        if (!network) return fail(error);
        // Logged before the next line moves the network away, after which the pointer is null.
        log.info("ads from the " + network->describe() + " network");
        installAdLayer(world, std::move(network));
        if (!game.screenshot.empty()) {
            // The window is read before the frame is presented, since a back buffer's contents are
            // not guaranteed after a swap. The callback holds references to main's locals, and
            // with 60 frames it copies the picture when framesRun() reads 60.
            app->beforePresent().connect([&] {
                if (app->framesRun() == *options.frames) shot = captureWindow(app->pixelWidth(), app->pixelHeight());
            });
        }

        // The gallery needs neither stage files nor ad settings, so both are loaded only on the
        // other branch.
        if (game.scene == "gallery") {
            world.loadScene({game.scene, [](World& w) { buildGalleryScene(w); }});
        } else {
            std::string stagesError;
            std::string stagesDir = findStagesDir(&stagesError);
            // Without a stages folder the main scene is still built, with an empty stage list.
            if (stagesDir.empty()) log.error(stagesError);
            MainSceneContent content;
            if (!stagesDir.empty()) {
                StageCatalog catalog = loadStageCatalog(stagesDir, StageManager::nameList(), log);
                // One bad stage file does not stop the rest: each failure is logged by name and
                // the loaded templates go on to the scene.
                for (const auto& f : catalog.failed)
                    log.error("stage '" + f.name + "' could not be loaded and is left out: " + f.error);
                content.stageList = catalog.templates;
                if (game.solve || game.release) {
                    // Once the first stage stands, arrange it as its file's solution (or leave
                    // it as it is) and go.
                    world.scheduler().afterFrames(2, [catalog, &world, solve = game.solve] {
                        // The catalog is copied into the callback because the local one is gone by
                        // the time the frames run. The manager and the stage are looked up only
                        // now, and either may be absent, in which case nothing is released.
                        StageManager* m = StageManager::Instance.get();
                        StageCtrl* stage = m ? m->crntStage.get() : nullptr;
                        if (!stage) return;
                        // The stage is matched to its definition by object name. A negative index
                        // means no match, so no solution is applied.
                        int i = catalog.indexOf(stage->gameObject().name());
                        if (solve && i >= 0) {
                            std::string err = applyStageSolution(catalog.defs[i], stage->gameObject());
                            if (!err.empty()) world.log().error(err);
                        }
                        // Reached with or without a solution: --release comes straight here, and a
                        // solution that fails to apply is logged before the character goes. With
                        // both options given, the stage is solved first.
                        m->startStage();
                    });
                }
            }
            // A file that is not found and one that does not load end in the same message, and the
            // game goes on.
            const AssetLookup adFile = findAsset("ads.json");
            std::string adError = adFile.ok() ? loadAdSettings(adFile.path, content.ads) : adFile.error;
            if (!adError.empty()) log.error(adError + "; the ads are requested with no unit ids");
            content.debug = game.debug;
            // -1 stands for no --stage option, which keeps it apart from `--stage 0`, a request
            // for the first stage.
            content.startStage = game.stage.value_or(-1);
            // The content is captured by value, since the local one ends with this branch, before
            // app->run() starts the loop.
            world.loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
        }
        if (options.fps) showFrameOverlay(world, watch);
        // Returns when the loop ends, so what follows sees the whole run.
        app->run(world);
        log.info("frames run: " + std::to_string(app->framesRun()));
        if (!options.frameReport.empty()) {
            // Written here because the watch ends with this block. A failure is logged at once and
            // kept for the exit status.
            if (std::string err = writeFrameReport(watch.summary(), options.frameReport); !err.empty()) {
                log.error(err);
                reportError = err;
            }
        }
    }
    if (!reportError.empty()) return fail(reportError);
    if (!game.screenshot.empty()) {
        // The picture stays empty when the loop ended before the requested frame, for example
        // because the window was closed early.
        if (shot.empty()) return fail("no frame was drawn, so '" + game.screenshot + "' was not written");
        if (std::string err = writePng(shot, game.screenshot); !err.empty()) return fail(err);
        log.info("screenshot written to " + game.screenshot);
    }
    return 0;
}
