// stagecheck [NAME...]: loads every stage file of the catalogue (or the named ones), plays
// each headless twice, untouched and with its stored solution, and prints one line per
// stage. Exits non-zero when a stage fails to load, clears untouched, or does not clear
// with its solution.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/app/stage_session.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"

namespace {

using namespace tumble;

/// Keeps the catalogue's complaints for the report; everything else is noise here.
class ErrorLog : public Log {
public:
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

/// Where the pelvis goes, every quarter second (for whoever is tuning a stage).
void traceAttempt(StageSession& session, double limit) {
    StageManager& m = session.manager();
    m.startStage();
    for (double t = 0; t < limit; t += 0.25) {
        session.simulate(0.25);
        StageCtrl* s = session.stage();
        if (!s || !s->player || !s->player->mainPelvis) break;
        vec3 p = s->player->mainPelvis->transform().position();
        std::printf("  t=%5.2f pelvis (%6.2f, %6.2f, %6.2f)%s\n", t + 0.25, p.x, p.y, p.z,
                    s->verdict() == StageVerdict::Cleared  ? "  cleared"
                    : s->verdict() == StageVerdict::Failed ? "  failed"
                    : m.isDroppedIntoSea                   ? "  in the sea"
                                                           : "");
        if (s->verdict() != StageVerdict::Pending || m.isDroppedIntoSea) break;
    }
}

AttemptResult play(const StageCatalog& catalog, int index, bool solved, std::string* problem, bool trace = false) {
    StageSession::Options options;
    options.stages = catalog.templates;
    options.startStage = index;
    StageSession session(std::move(options));
    StageCtrl* stage = session.stage();
    if (!stage) {
        *problem = "the stage did not load";
        return {};
    }
    if (solved) {
        std::string err = applyStageSolution(catalog.defs[index], stage->gameObject());
        if (!err.empty()) {
            *problem = err;
            return {};
        }
    }
    if (trace) {
        std::printf("%s %s:\n", catalog.loaded[index].c_str(), solved ? "solved" : "untouched");
        traceAttempt(session, catalog.defs[index].forceQuitTime + 10.0);
        return {};
    }
    return session.playAttempt(catalog.defs[index].forceQuitTime + 10.0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> wanted(argv + 1, argv + argc);
    bool trace = false;
    if (auto it = std::find(wanted.begin(), wanted.end(), "--trace"); it != wanted.end()) {
        trace = true;
        wanted.erase(it);
    }
    if (!wanted.empty() && (wanted[0] == "--help" || wanted[0] == "-h")) {
        std::puts("usage: stagecheck [--trace] [NAME...]\n"
                  "  plays every stage file (or the named stages) untouched and with its stored\n"
                  "  solution; exits 1 when one fails to load, clears untouched or fails solved\n"
                  "  --trace  print where the character's pelvis goes in both runs instead");
        return 0;
    }
    const auto& names = StageManager::nameList();
    for (const auto& w : wanted) {
        if (std::find(names.begin(), names.end(), w) == names.end()) {
            std::fprintf(stderr, "stagecheck: '%s' is not a stage of the play order (see StageManager::nameList)\n",
                         w.c_str());
            return 2;
        }
    }
    std::string dirError;
    std::string dir = findStagesDir(&dirError);
    if (dir.empty()) {
        std::fprintf(stderr, "stagecheck: %s\n", dirError.c_str());
        return 2;
    }
    ErrorLog log;
    StageCatalog catalog = loadStageCatalog(dir, names, log);

    int bad = 0, checked = 0;
    auto selected = [&](const std::string& n) {
        return wanted.empty() || std::find(wanted.begin(), wanted.end(), n) != wanted.end();
    };
    for (const auto& f : catalog.failed) {
        if (!selected(f.name)) continue;
        std::printf("%-18s load error: %s\n", f.name.c_str(), f.error.c_str());
        ++bad;
    }
    for (const auto& n : catalog.missing) {
        if (wanted.empty() || !selected(n)) continue;
        std::printf("%-18s no stage file in %s\n", n.c_str(), dir.c_str());
        ++bad;
    }
    for (size_t i = 0; i < catalog.loaded.size(); ++i) {
        const std::string& name = catalog.loaded[i];
        if (!selected(name)) continue;
        ++checked;
        std::string problem;
        if (trace) {
            play(catalog, static_cast<int>(i), false, &problem, true);
            play(catalog, static_cast<int>(i), true, &problem, true);
            continue;
        }
        AttemptResult untouched = play(catalog, static_cast<int>(i), false, &problem);
        AttemptResult solved;
        if (problem.empty()) solved = play(catalog, static_cast<int>(i), true, &problem);
        bool ok = problem.empty() && untouched.outcome != AttemptResult::Outcome::Cleared &&
                  solved.outcome == AttemptResult::Outcome::Cleared;
        if (!ok) ++bad;
        std::printf("%-18s untouched: %-9s (%5.1f s)  solved: %-9s (%5.1f s)%s%s\n", name.c_str(),
                    outcomeName(untouched.outcome), untouched.seconds, outcomeName(solved.outcome), solved.seconds,
                    ok ? "" : "  FAIL", problem.empty() ? "" : ("  " + problem).c_str());
    }
    std::printf("%d stage%s checked, %d problem%s\n", checked, checked == 1 ? "" : "s", bad, bad == 1 ? "" : "s");
    return bad ? 1 : 0;
}
