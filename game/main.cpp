// Tumble's desktop entry: reads the command line, opens the data folder, the log and the
// preferences store, then runs the frame loop in a window (or headless).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/app_options.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/desktop_services.h"
#include "engine/platform/file_log.h"
#include "engine/platform/sdl_app.h"
#include "engine/platform/sqlite_preferences.h"

namespace {

constexpr const char* kUsage =
    "usage: tumble [--headless] [--frames N] [--size WxH] [--data-dir PATH]\n"
    "  --headless      run the game loop with no window\n"
    "  --frames N      stop after N frames\n"
    "  --size WxH      window size in pixels (default 540x960)\n"
    "  --data-dir PATH where progress and the log are kept\n"
    "                  (default $TUMBLE_DATA_DIR, else $XDG_DATA_HOME/tumble)\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "tumble: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tumble;
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    if (std::string err = parseAppOptions(args, options); !err.empty()) return fail(err + "\n" + kUsage);
    for (const std::string& a : options.rest) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return fail("unknown argument '" + a + "'\n" + kUsage);
    }

    DataDir dir = resolveDataDir(options.dataDir);
    if (dir.ok()) dir = prepareDataDir(dir.path);
    if (!dir.ok()) return fail(dir.error);

    FileLog log(dir.path);
    std::string error;
    auto prefs = SqlitePreferences::open(dir.path + "/" + std::string(SqlitePreferences::kFileName), log, &error);
    if (!prefs) return fail(error);

    World world(&log);
    auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    installDesktopServices(world, std::move(prefs), log, seed);

    auto app = App::create(options, log, &error);
    if (!app) return fail(error);
    world.loadScene({"Main", [](World&) {}});
    app->run(world);
    log.info("frames run: " + std::to_string(app->framesRun()));
    return 0;
}
