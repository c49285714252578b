// stageatlas [--out PNG] [--columns N] [--size WxH] [--jobs N] [--game PATH]: renders every
// stage of the catalogue as it opens (the game's own screenshot of its first second) and
// lays them out in play order on one contact sheet, for reviewing the catalogue at a glance.
// Each stage is drawn by the game program in a process of its own, with a scratch data
// folder, so the player's progress is never touched.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/forked_jobs.h"
#include "engine/render/png_file.h"
#include "game/stage/stage_manager.h"
#include "game/stageproof/stage_tool_args.h"
#include "game/stagefile/stage_catalog.h"

namespace {

using namespace tumble;
namespace fs = std::filesystem;

// Renders each stage by forking a child that becomes the game program and leaves a screenshot in a
// shared scratch folder. The parent then reads the pictures back in stage order, sizes the grid
// from the largest one and copies them onto a single sheet. A stage that fails is reported and
// leaves its cell blank, without stopping the rest. Exit code 2 means bad arguments or a missing
// game or stage folder; 1 means a stage was not drawn or a later step failed.
int usage(int code) {
    std::fputs("usage: stageatlas [--out PNG] [--columns N] [--size WxH] [--jobs N] [--game PATH]\n"
               "  renders every stage of the catalogue as it opens, in play order, onto one sheet\n"
               "  --out PNG     the sheet (default stageatlas.png)\n"
               "  --columns N   stages a row (default 10)\n"
               "  --size WxH    each stage's picture (default 216x384)\n"
               "  --jobs N      processes at a time (default: $TUMBLE_JOBS, else one per core)\n"
               "  --game PATH   the game program (default: tumble beside this program)\n"
               "  Without a display set SDL_VIDEODRIVER=offscreen (set for you when DISPLAY is empty).\n",
               code ? stderr : stdout);
    return code;
}

/// Copies `tile` into `sheet` with its top-left corner at (x, y).
void blit(Image& sheet, const Image& tile, int x, int y) {
    // Clips at the sheet's bottom and right edges only, so x and y must not be negative.
    for (int row = 0; row < tile.height && y + row < sheet.height; ++row) {
        const int w = std::min(tile.width, sheet.width - x);
        if (w <= 0) return;
        // Pixels are four bytes each, row after row: on a sheet 10 wide, x = 3 in row 2 starts at
        // byte (2 * 10 + 3) * 4 = 92.
        std::copy_n(&tile.rgba[static_cast<size_t>(row) * tile.width * 4], static_cast<size_t>(w) * 4,
                    &sheet.rgba[(static_cast<size_t>(y + row) * sheet.width + x) * 4]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The size stays text because it is handed to the game as typed; an empty game path means
    // "look beside this program".
    std::string out = "stageatlas.png", game, size = "216x384";
    int columns = 10, workers = defaultWorkerCount();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(0);
        // Every option but help takes a value, so a missing one is caught here once for all of
        // them.
        if (i + 1 >= argc || !a.starts_with("--")) {
            std::fprintf(stderr, "stageatlas: %s %s\n", a.c_str(), a.starts_with("--") ? "expects a value" : "is not an option");
            return usage(2);
        }
        std::string v = argv[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--game") {
            game = v;
        } else if (a == "--size") {
            int w = 0, h = 0;
            char extra = 0;
            // The extra %c detects trailing text: "216x384" converts two items, "216x384a" three
            // and "216" one, and only two is accepted.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 16 || h < 16 || w > 4096 || h > 4096) {
                std::fprintf(stderr, "stageatlas: --size expects WxH between 16 and 4096, as in 216x384, not '%s'\n", v.c_str());
                return 2;
            }
            size = v;
        } else if (a == "--columns" || a == "--jobs") {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // Trailing text leaves end on a character other than the null. An empty value gives 0
            // and an overflowing one the largest long, so the range check refuses both.
            if (*end || n < 1 || n > 1000) {
                std::fprintf(stderr, "stageatlas: %s expects a whole number from 1 to 1000, not '%s'\n", a.c_str(), v.c_str());
                return 2;
            }
            (a == "--columns" ? columns : workers) = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "stageatlas: unknown option %s\n", a.c_str());
            return usage(2);
        }
    }
    if (game.empty()) {
        std::error_code ec;
        // The link names the real executable even when the shell found it through PATH, where
        // argv[0] may hold no folder.
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        game = (ec ? fs::path(argv[0]) : self).parent_path() / "tumble";
    }
    // Checked before any fork, so a wrong path gives one message instead of a failure for every
    // stage.
    if (::access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "stageatlas: no game program at %s (build it, or name it with --game)\n", game.c_str());
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    // Set in the parent so that every game process inherits it. A driver the user has chosen is
    // left alone.
    if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    std::string dirError;
    const std::string dir = findStagesDir(&dirError);
    if (dir.empty()) {
        std::fprintf(stderr, "stageatlas: %s\n", dirError.c_str());
        return 2;
    }
    ToolErrorLog log;
    const StageCatalog catalog = loadStageCatalog(dir, StageManager::nameList(), log);
    const int count = static_cast<int>(catalog.loaded.size());
    if (count == 0) {
        std::fprintf(stderr, "stageatlas: no stage loads from %s\n", dir.c_str());
        return 1;
    }
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char scratchName[] = "/tmp/stageatlas.XXXXXX";
    if (!::mkdtemp(scratchName)) {
        std::perror("stageatlas: cannot make a scratch folder in /tmp");
        return 1;
    }
    const fs::path scratch = scratchName;

    // Stage number i plays the i-th stage present (the play order, before any looping).
    std::vector<ForkedResult> shots = runForked(count, workers, nullptr, [&](int i) -> std::string {
        const std::string n = std::to_string(i);
        // Names built from the stage number keep processes running at the same time out of each
        // other's files.
        const std::string png = (scratch / (n + ".png")).string(), data = (scratch / ("data" + n)).string();
        // The redirected descriptors survive execv, so this silences the game itself and keeps its
        // output out of this tool's messages.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<std::string> args = {game,   "--stage", n,    "--size",       size,
                                         "--frames", "40",  "--data-dir", data, "--screenshot", png};
        std::vector<char*> cargs;
        for (auto& s : args) cargs.push_back(s.data());
        // execv needs the closing null. It returns only on failure, and _exit then ends the child
        // without running the exit handlers it inherited from the parent.
        cargs.push_back(nullptr);
        ::execv(game.c_str(), cargs.data());
        ::_exit(127);
    });

    int tileW = 0, tileH = 0;
    std::vector<Image> tiles(count);
    int bad = 0;
    for (int i = 0; i < count; ++i) {
        std::string error;
        if (!shots[i].ok) error = "the game " + shots[i].error;
        else if (auto img = readImageFile((scratch / (std::to_string(i) + ".png")).string(), &error)) tiles[i] = *img;
        // Also catches a game that ended normally but left no readable picture.
        if (tiles[i].empty()) {
            std::fprintf(stderr, "stageatlas: %s (stage %d) was not drawn: %s\n", catalog.loaded[i].c_str(), i, error.c_str());
            ++bad;
            continue;
        }
        // Cells are sized from the pictures actually read, not from --size, so the largest one
        // fits.
        tileW = std::max(tileW, tiles[i].width);
        tileH = std::max(tileH, tiles[i].height);
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    // Still zero only when no stage was drawn. Each failure has been printed by now, and no sheet
    // is written.
    if (tileW == 0) return 1;

    constexpr int kGap = 6;
    // Rows round up: 23 stages at 10 a row need (23 + 9) / 10 = 3. With fewer stages than columns,
    // the sheet narrows to the stages there are.
    const int cols = std::min(columns, count), rows = (count + cols - 1) / cols;
    // There is one more gap than tiles each way, giving a border all round: ten tiles of 216 make
    // 2160 + 66 = 2226 pixels.
    Image sheet(cols * tileW + (cols + 1) * kGap, rows * tileH + (rows + 1) * kGap);
    for (size_t p = 0; p < sheet.rgba.size(); p += 4) {
        // Opaque dark fill, which stays visible in the gaps and in the cell of a stage that
        // failed.
        sheet.rgba[p] = 40, sheet.rgba[p + 1] = 40, sheet.rgba[p + 2] = 48, sheet.rgba[p + 3] = 255;
    }
    // The cell follows from the stage number, so a failed stage doesn't shift the others. With 10
    // columns and 216x384 tiles, stage 12 goes to column 2, row 1, at (6 + 2 * 222, 6 + 390) =
    // (450, 396).
    for (int i = 0; i < count; ++i)
        if (!tiles[i].empty())
            blit(sheet, tiles[i], kGap + (i % cols) * (tileW + kGap), kGap + (i / cols) * (tileH + kGap));
    if (std::string err = writePng(sheet, out); !err.empty()) {
        std::fprintf(stderr, "stageatlas: %s\n", err.c_str());
        return 1;
    }
    std::printf("%d of %d stages on %s (%d x %d, %d a row, in play order from the top left)\n", count - bad, count,
                out.c_str(), sheet.width, sheet.height, cols);
    // An incomplete sheet is still written, but the exit code tells a script that stages are
    // missing.
    return bad ? 1 : 0;
}
