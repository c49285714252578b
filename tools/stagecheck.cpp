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
    // A string_view need not end in a null byte, so the length goes in as the precision.
    void write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

/// Where the pelvis goes, every quarter second (for whoever is tuning a stage).
void traceAttempt(StageSession& session, double limit) {
    // Starts the attempt itself, then advances in quarter seconds and prints the state reached, so
    // the first row reads t= 0.25. The stage is fetched again after each advance, and the trace
    // ends at the limit, once an outcome is decided, or when the stage, player or pelvis is gone.
    StageManager& m = session.manager();
    m.startStage();
    for (double t = 0; t < limit; t += 0.25) {
        session.simulate(0.25);
        StageCtrl* s = session.stage();
        if (!s || !s->player || !s->player->mainPelvis) break;
        vec3 p = s->player->mainPelvis->transform().position();
        AttemptResult::Outcome now = session.outcome();
        std::printf("  t=%5.2f pelvis (%6.2f, %6.2f, %6.2f)  %s\n", t + 0.25, p.x, p.y, p.z,
                    now == AttemptResult::Outcome::Undecided ? "" : outcomeName(now));
        if (now != AttemptResult::Outcome::Undecided) break;
    }
}

/// A player taps when ready: each stage is played released at these moments after it loads,
/// since the self-moving parts and the character's idle pose are elsewhere each time.
constexpr double kReleaseDelays[] = {0.0, 0.4, 1.1};

// Plays one attempt in a session of its own, so an arrangement from one run does not carry into
// the next. The index counts through the catalogue's loaded stages, not the play order. On failure
// it fills *problem and returns a default result; on success it leaves *problem alone, so the
// caller must pass an empty string. A trace also returns a default result.
AttemptResult play(const StageCatalog& catalog, int index, bool solved, std::string* problem, bool trace = false,
                   double delay = 0) {
    StageSession::Options options;
    options.stages = catalog.templates;
    options.startStage = index;
    StageSession session(std::move(options));
    StageCtrl* stage = session.stage();
    if (!stage) {
        *problem = "the stage did not load";
        return {};
    }
    // The solution goes in before any time is simulated, so the release delay runs with the bases
    // already in place.
    if (solved) {
        std::string err = applyStageSolution(catalog.defs[index], stage->gameObject());
        if (!err.empty()) {
            *problem = err;
            return {};
        }
    }
    session.simulate(delay);
    if (trace) {
        std::printf("%s %s:\n", catalog.loaded[index].c_str(), solved ? "solved" : "untouched");
        traceAttempt(session, catalog.defs[index].forceQuitTime + 10.0);
        return {};
    }
    // The limit lies 10 seconds past the stage's own forceQuitTime: a value of 20 gives 30.
    return session.playAttempt(catalog.defs[index].forceQuitTime + 10.0);
}

}  // namespace

// Returns 0 when no problem was counted, 1 when at least one stage had one, and 2 when a name is
// unknown or the stage folder cannot be found.
int main(int argc, char** argv) {
    std::vector<std::string> wanted(argv + 1, argv + argc);
    bool trace = false;
    // The flag may stand anywhere among the names. It has to be removed before the checks below,
    // which would refuse it as an unknown stage.
    if (auto it = std::find(wanted.begin(), wanted.end(), "--trace"); it != wanted.end()) {
        trace = true;
        wanted.erase(it);
    }
    if (!wanted.empty() && (wanted[0] == "--help" || wanted[0] == "-h")) {
        std::puts("usage: stagecheck [--trace] [NAME...]\n"
                  "  plays every stage file (or the named stages) untouched and with its stored\n"
                  "  solution, released at three moments after the load; exits 1 when one fails\n"
                  "  to load, clears untouched or misses solved at any of them\n"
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
    // An empty list of names selects every stage.
    auto selected = [&](const std::string& n) {
        return wanted.empty() || std::find(wanted.begin(), wanted.end(), n) != wanted.end();
    };
    for (const auto& f : catalog.failed) {
        if (!selected(f.name)) continue;
        std::printf("%-18s load error: %s\n", f.name.c_str(), f.error.c_str());
        ++bad;
    }
    for (const auto& n : catalog.missing) {
        // A stage without a file is a problem only when asked for by name; a full run passes over
        // it. The explicit empty test is needed because selected() accepts everything then.
        if (wanted.empty() || !selected(n)) continue;
        std::printf("%-18s no stage file in %s\n", n.c_str(), dir.c_str());
        ++bad;
    }
    for (size_t i = 0; i < catalog.loaded.size(); ++i) {
        const std::string& name = catalog.loaded[i];
        if (!selected(name)) continue;
        ++checked;
        std::string problem;
        // Traced runs add nothing to bad, so the exit code then reflects only load errors and
        // named stages without a file.
        if (trace) {
            play(catalog, static_cast<int>(i), false, &problem, true);
            play(catalog, static_cast<int>(i), true, &problem, true);
            continue;
        }
        // The worst of the release moments: untouched, any clear; solved, any miss.
        AttemptResult untouched, solved;
        std::string missed;
        // The delay of 0 fills both results first, so the list must keep its 0.0 entry; later
        // delays replace a result only when it is a failing one. If the untouched runs go
        // uncleared, cleared, uncleared, the row shows the second. With several failures the last
        // one stays.
        for (double delay : kReleaseDelays) {
            AttemptResult u = play(catalog, static_cast<int>(i), false, &problem, false, delay);
            if (delay == 0 || u.outcome == AttemptResult::Outcome::Cleared) untouched = u;
            // to_string writes six decimals, so 0.4 becomes "0.400000" and the first three
            // characters give "0.4".
            if (u.outcome == AttemptResult::Outcome::Cleared) missed += " untouched clears at +" + std::to_string(delay).substr(0, 3) + " s;";
            // problem is shared by the runs of this stage and is not reset between them, so the
            // first one ends the loop.
            if (!problem.empty()) break;
            AttemptResult r = play(catalog, static_cast<int>(i), true, &problem, false, delay);
            if (delay == 0 || r.outcome != AttemptResult::Outcome::Cleared) solved = r;
            if (r.outcome != AttemptResult::Outcome::Cleared) missed += " solved misses at +" + std::to_string(delay).substr(0, 3) + " s;";
            if (!problem.empty()) break;
        }
        bool ok = problem.empty() && missed.empty();
        // A stage adds one to bad however many release moments went wrong; missed lists them all.
        if (!ok) ++bad;
        std::printf("%-18s untouched: %-9s (%5.1f s)  solved: %-9s (%5.1f s)%s%s%s\n", name.c_str(),
                    outcomeName(untouched.outcome), untouched.seconds, outcomeName(solved.outcome), solved.seconds,
                    ok ? "" : "  FAIL", missed.c_str(), problem.empty() ? "" : ("  " + problem).c_str());
    }
    // Stages that failed to load count as problems but not as checked, so "0 stages checked, 1
    // problem" is possible.
    std::printf("%d stage%s checked, %d problem%s\n", checked, checked == 1 ? "" : "s", bad, bad == 1 ? "" : "s");
    return bad ? 1 : 0;
}
