// stagecheck [--jobs N] [--trace [--at SECONDS]] [NAME...]: loads every stage file of the
// catalogue (or the named ones) and plays each headless, untouched and with its stored
// solution, released at every one of its release moments (a player taps when they like),
// in parallel processes. Prints one line per stage, naming the moments that fail. Exits
// non-zero when a stage fails to load, clears untouched or misses solved at any moment.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/forked_jobs.h"
#include "engine/platform/log.h"
#include "game/app/stage_session.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"
#include "game/stageproof/release_moments.h"
#include "game/stageproof/stage_tool_args.h"
#include "game/stageproof/stage_trials.h"

namespace {

using namespace tumble;

/// Where the pelvis goes, every quarter second (for whoever is tuning a stage).
void trace(const StageCatalog& catalog, int index, bool solved, double delay) {
    StageSession::Options options;
    options.stages = catalog.templates;
    // The same index picks the stage in templates, defs and loaded, so the three lists have to
    // stay in step.
    options.startStage = index;
    StageSession session(std::move(options));
    StageCtrl* stage = session.stage();
    if (!stage) return;
    // The solution goes in before the wait, so the stage's moving parts run through the delay with
    // the bases already placed.
    if (solved) applyStageSolution(catalog.defs[index], stage->gameObject());
    // Time passes here before startStage() releases the character; with a delay of 0 the release
    // comes straight after the load.
    session.simulate(delay);
    std::printf("%s %s, released at %.1f s:\n", catalog.loaded[index].c_str(), solved ? "solved" : "untouched", delay);
    session.manager().startStage();
    // Ten seconds past forceQuitTime leaves room for the attempt to be decided; a forceQuitTime of
    // 20 gives a limit of 30 s, so at most 120 rows. Without a limit, an attempt that stays
    // undecided would never end the loop.
    const double limit = catalog.defs[index].forceQuitTime + 10.0;
    for (double t = 0; t < limit; t += 0.25) {
        session.simulate(0.25);
        // The stage is fetched again after each step instead of reusing the pointer from above,
        // and a step that leaves no stage, player or pelvis ends the trace before anything is
        // dereferenced.
        StageCtrl* s = session.stage();
        if (!s || !s->player || !s->player->mainPelvis) break;
        vec3 p = s->player->mainPelvis->transform().position();
        AttemptResult::Outcome now = session.outcome();
        // The step is already simulated when its row is printed, hence t + 0.25: the first row
        // reads 0.25, not 0.
        std::printf("  t=%5.2f pelvis (%6.2f, %6.2f, %6.2f)  %s\n", t + 0.25, p.x, p.y, p.z,
                    now == AttemptResult::Outcome::Undecided ? "" : outcomeName(now));
        // Leaves only after printing, so the last row of a decided attempt carries the name of its
        // outcome.
        if (now != AttemptResult::Outcome::Undecided) break;
    }
}

// Returns the code it was given so that main can end with it; 0 prints to stdout as requested
// help, anything else to stderr as an error.
int usage(int code) {
    std::fputs("usage: stagecheck [--jobs N] [--dir DIR] [--trace [--at SECONDS]] [NAME...]\n"
               "  plays every stage file (or the named stages) untouched and with its stored\n"
               "  solution, released at each of its moments (every 0.1 s over 4 s or one whole\n"
               "  cycle of its moving parts, whichever is longer), in parallel processes; exits 1\n"
               "  when one fails to load, clears untouched or misses solved at any moment\n"
               "  --jobs N        processes at a time (default: $TUMBLE_JOBS, else one per core)\n"
               "  --dir DIR       the stage files of DIR (any names, in name order) instead of the catalogue\n"
               "  --trace         print where the character's pelvis goes in both runs instead\n"
               "  --at SECONDS    with --trace: the release moment (default 0)\n",
               code ? stderr : stdout);
    return code;
}

}  // namespace

// Exit codes: 0 when no stage has a problem, 1 when some stage does, 2 when the command line is
// refused before any stage is played.
int main(int argc, char** argv) {
    StageToolArgs args;
    args.tool = "stagecheck";
    bool tracing = false;
    double at = 0;
    int workers = defaultWorkerCount();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(0);
        if (a == "--trace") {
            tracing = true;
        } else if (a == "--at" || a == "--jobs") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "stagecheck: %s expects a number\n", a.c_str());
                return usage(2);
            }
            char* end = nullptr;
            double v = std::strtod(argv[++i], &end);
            // Written as !(v >= 0) rather than v < 0 so that NaN, which fails every ordered
            // comparison, is refused too. A non-zero *end means text follows the number, as in
            // "3x".
            if (*end || !(v >= 0) || (a == "--jobs" && v < 1)) {
                std::fprintf(stderr, "stagecheck: %s expects %s, not '%s'\n", a.c_str(),
                             a == "--jobs" ? "a whole number of at least 1" : "seconds of at least 0", argv[i]);
                return 2;
            }
            if (a == "--at") at = v;
            else workers = static_cast<int>(v);
        } else if (StageToolArgs::Take t = args.take(argc, argv, i); t == StageToolArgs::Take::Error) {
            return 2;
        } else if (t == StageToolArgs::Take::Unknown) {
            std::fprintf(stderr, "stagecheck: unknown option %s\n", a.c_str());
            return usage(2);
        }
    }
    if (!args.resolve(false)) return 2;
    const std::vector<std::string>& wanted = args.wanted;
    const std::string& dir = args.dir;
    ToolErrorLog log;
    StageCatalog catalog = loadStageCatalog(dir, args.names, log);

    int bad = 0, checked = 0;
    // An empty list of names selects everything; otherwise a stage has to match one of them
    // exactly.
    auto selected = [&](const std::string& n) {
        return wanted.empty() || std::find(wanted.begin(), wanted.end(), n) != wanted.end();
    };
    for (const auto& f : catalog.failed) {
        if (!selected(f.name)) continue;
        std::printf("%-18s load error: %s\n", f.name.c_str(), f.error.c_str());
        ++bad;
    }
    for (const auto& n : catalog.missing) {
        // A missing stage file counts only when it was asked for by name; a run over the whole
        // catalogue passes over it silently.
        if (wanted.empty() || !selected(n)) continue;
        std::printf("%-18s no stage file in %s\n", n.c_str(), dir.c_str());
        ++bad;
    }

    // Holds positions in the catalogue, not names, because defs, loaded and the trials are all
    // addressed by index.
    std::vector<int> stages;
    for (size_t i = 0; i < catalog.loaded.size(); ++i)
        if (selected(catalog.loaded[i])) stages.push_back(static_cast<int>(i));
    // Tracing replaces the check: it returns 0 whatever the two runs end in, and load errors
    // printed above do not change that.
    if (tracing) {
        for (int i : stages) {
            trace(catalog, i, false, at);
            trace(catalog, i, true, at);
        }
        return 0;
    }

    // Every stage's moments, untouched and solved, in one pool so that the processes stay busy.
    std::vector<StageTrial> trials;
    // Sized for the whole catalogue so that it can be indexed by stage; entries of stages not
    // selected stay empty.
    std::vector<std::vector<double>> moments(catalog.loaded.size());
    for (int i : stages) {
        moments[i] = releaseMoments(catalog.defs[i]);
        for (double m : moments[i]) {
            // Each moment adds an untouched trial and then a solved one, so a stage with 3 moments
            // fills 6 consecutive slots. The report loop below reads the results back in exactly
            // this order, so the two loops must change together.
            trials.push_back({i, std::nullopt, m});
            trials.push_back({i, catalog.defs[i].solution, m});
        }
    }
    std::vector<StageTrialResult> results = playTrials(catalog, trials, workers);

    // Runs on across stages without being reset: after a first stage with 3 moments it stands at
    // 6, where the second stage's results begin.
    size_t next = 0;
    for (int i : stages) {
        ++checked;
        std::vector<double> clears, misses;
        std::string problem;
        // Taken before next advances, these point at the untouched and solved results of the
        // stage's first moment. This relies on releaseMoments() giving at least one moment per
        // stage.
        const StageTrialResult* first[2] = {&results[next], &results[next + 1]};
        for (double m : moments[i]) {
            const StageTrialResult& u = results[next++];
            const StageTrialResult& s = results[next++];
            // Only the first problem met is kept for the line, with the untouched run looked at
            // before the solved one of the same moment.
            if (!u.problem.empty() && problem.empty()) problem = u.problem;
            if (!s.problem.empty() && problem.empty()) problem = s.problem;
            // The two tests are not mirror images: an untouched run counts against the stage only
            // if it cleared, while a solved run counts against it for anything other than
            // clearing.
            if (u.attempt.outcome == AttemptResult::Outcome::Cleared) clears.push_back(m);
            if (!s.cleared()) misses.push_back(m);
        }
        const bool ok = problem.empty() && clears.empty() && misses.empty();
        if (!ok) ++bad;
        std::string detail;
        if (!clears.empty()) detail += "  untouched clears at " + momentList(clears) + " s;";
        if (!misses.empty()) detail += "  solved misses at " + momentList(misses) + " s;";
        if (!problem.empty()) detail += "  " + problem;
        const size_t n = moments[i].size();
        // The outcome names and the seconds come from the first moment alone, while the counts
        // cover all of them: with 40 moments and 2 solved misses the line shows "clears 38" for
        // the solved runs.
        std::printf("%-18s %3zu moments  untouched: %-5s clears %3zu  solved: %-5s clears %3zu (%4.1f s)%s%s\n",
                    catalog.loaded[i].c_str(), n, outcomeName(first[0]->attempt.outcome), clears.size(),
                    outcomeName(first[1]->attempt.outcome), n - misses.size(), first[1]->attempt.seconds,
                    ok ? "" : "  FAIL", detail.c_str());
    }
    // bad also includes load errors and named stages without a file, which never reach checked, so
    // it can be the larger number.
    std::printf("%d stage%s checked, %d problem%s\n", checked, checked == 1 ? "" : "s", bad, bad == 1 ? "" : "s");
    return bad ? 1 : 0;
}
