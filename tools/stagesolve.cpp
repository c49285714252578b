// stagesolve [--jobs N] [--grid N] [--samples N] [--write] NAME...: plays each named stage
// headless over the placements of its bases, in parallel processes, and reports the share
// of placements that clear, the most robust solution (the middle of the widest clearing
// region, checked at every release moment) and whether the stage clears untouched at any
// moment. --write stores the solution in the stage file. Exits 1 when a stage has no
// solution that clears at every moment or clears untouched.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/forked_jobs.h"
#include "engine/platform/log.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stageproof/placement_space.h"
#include "game/stageproof/solution_writer.h"
#include "game/stageproof/stage_solver.h"
#include "game/stageproof/stage_tool_args.h"

namespace {

using namespace tumble;

// Hands its argument back as the exit code; only the requested help, code 0, goes to stdout.
int usage(int code) {
    std::fputs("usage: stagesolve [--jobs N] [--grid N] [--samples N] [--candidates N] [--write] [--dir DIR]\n"
               "                  NAME... | --all\n"
               "  plays each stage over the placements of its bases (a grid refined where it\n"
               "  changes for one or two axes, quasi-random samples for more), released at the\n"
               "  load, then verifies the most robust clearing placements at every release moment\n"
               "  --jobs N     processes at a time (default: $TUMBLE_JOBS, else one per core)\n"
               "  --grid N     grid points per axis before refinement (default 33 for one axis, 13 for two)\n"
               "  --samples N  placements tried for three axes or more (default 256)\n"
               "  --candidates N  most robust placements checked at every moment before giving up (default 24)\n"
               "  --write      store the solution found in the stage file\n"
               "  --all        every stage file of the catalogue\n"
               "  --dir DIR    the stage files of DIR (any names, in name order) instead of the catalogue\n",
               code ? stderr : stdout);
    return code;
}

}  // namespace

// Returns 2 for a refused command line, 1 when at least one stage ends with a problem and 0
// otherwise.
int main(int argc, char** argv) {
    SolveOptions options;
    options.workers = defaultWorkerCount();
    bool write = false, all = false;
    StageToolArgs args;
    args.tool = "stagesolve";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(0);
        if (a == "--write") {
            write = true;
        } else if (a == "--all") {
            all = true;
        } else if (a == "--jobs" || a == "--grid" || a == "--samples" || a == "--candidates") {
            char* end = nullptr;
            // A missing value leaves end null, so the test below has to check i + 1 >= argc before
            // it reads *end.
            long v = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            // The grid needs at least 2 points, the other options 1. The upper bound keeps the
            // later cast to int in range and also catches strtol's saturated result for a number
            // too large for long.
            if (i + 1 >= argc || *end || v < (a == "--grid" ? 2 : 1) || v > 100000) {
                std::fprintf(stderr, "stagesolve: %s expects a whole number of at least %d\n", a.c_str(),
                             a == "--grid" ? 2 : 1);
                return 2;
            }
            // Steps over the value only once it is accepted. The chained conditional that follows
            // yields the chosen field itself, not a copy, so the assignment lands in options; this
            // works only while the four fields have the same type.
            ++i;
            (a == "--jobs"         ? options.workers
             : a == "--grid"       ? options.gridPoints
             : a == "--candidates" ? options.candidates
                                   : options.samples) = static_cast<int>(v);
        } else if (StageToolArgs::Take t = args.take(argc, argv, i); t == StageToolArgs::Take::Error) {
            return 2;
        } else if (t == StageToolArgs::Take::Unknown) {
            std::fprintf(stderr, "stagesolve: unknown option %s\n", a.c_str());
            return usage(2);
        }
    }
    // Solving the whole catalogue has to be asked for with --all; a bare call gets the usage text
    // instead.
    if (args.wanted.empty() && !all) return usage(2);
    if (!args.resolve(true)) return 2;
    const std::string& dir = args.dir;
    // Not const, unlike dir, because --all fills this list once the catalogue is loaded.
    std::vector<std::string>& wanted = args.wanted;
    ToolErrorLog log;
    StageCatalog catalog = loadStageCatalog(dir, args.names, log);
    // Replaces any names given along with --all. Since the list then holds only stages that
    // loaded, the lookup below can fail only for names typed by the user.
    if (all) wanted = catalog.loaded;

    int bad = 0;
    for (const std::string& name : wanted) {
        const int index = catalog.indexOf(name);
        // An unknown or unloadable name counts as a problem, but the remaining names are still
        // solved.
        if (index < 0) {
            std::printf("%s: no stage file that loads in %s\n", name.c_str(), dir.c_str());
            ++bad;
            continue;
        }
        const StageDef& def = catalog.defs[index];
        // All the playing happens in this call; the rest of the loop turns the report into text
        // and decides whether the stage counts as bad.
        SolveReport r = solveStage(catalog, index, options);
        std::string axes;
        for (const PlacementAxis& a : r.axes) axes += (axes.empty() ? "" : ", ") + axisName(def, a);
        // The share is a fraction, so 0.125 prints as 12.5%. The word is built from "ax" plus "is"
        // or "es", and a stage with no axes reads "0 axes (no base to move)".
        std::printf("%s: %zu ax%s (%s); %d placements played (%d refined); clearing share %.1f%%\n", name.c_str(),
                    r.axes.size(), r.axes.size() == 1 ? "is" : "es", axes.empty() ? "no base to move" : axes.c_str(),
                    r.tried, r.refined, 100.0 * r.share);
        // Starts from the solver's own verdict and from here on can only turn false, so a later
        // step never hides an earlier failure.
        bool ok = r.problem.empty();
        // Three cases: a placement that clears at all moments, a best candidate that misses at
        // some of them, or no candidate at all. Only the first leaves ok as it was.
        if (r.found) {
            char margin[32] = "no miss near";
            // The margin is not finite when there is no miss to measure against; the text set
            // above then stays, as "%.3f" would print only "inf".
            if (std::isfinite(r.margin)) std::snprintf(margin, sizeof margin, "margin %.3f", r.margin);
            std::printf("  solution %s (%s), clears at all %d moments\n", solutionJson(r.solution).c_str(), margin,
                        r.moments);
        } else if (!r.candidate.empty()) {
            std::printf("  no placement clears at all %d moments; the best, %s, misses at %s s\n", r.moments,
                        solutionJson(r.candidate).c_str(), momentList(r.candidateMisses).c_str());
            ok = false;
        } else {
            std::printf("  no placement clears\n");
            ok = false;
        }
        // Judged separately from the solution: a stage that is solved at every moment still counts
        // as bad if it also clears with nothing placed.
        if (r.untouchedClears.empty()) {
            std::printf("  untouched: fails at all %d moments\n", r.moments);
        } else {
            std::printf("  untouched: clears at %s s\n", momentList(r.untouchedClears).c_str());
            ok = false;
        }
        if (!r.problem.empty()) std::printf("  problem: %s\n", r.problem.c_str());
        // Depends on r.found and not on ok, so a solution is stored even for a stage that clears
        // untouched, which still counts as bad. A candidate that misses some moments is never
        // written.
        if (write && r.found) {
            // The file is found by the stage's name: "ramp" in directory "stages" becomes
            // "stages/ramp.json".
            const std::string path = dir + "/" + name + ".json";
            // writeSolution() reports through its return value: an empty string means the file was
            // written, anything else is the error text.
            if (std::string err = writeSolution(path, solutionJson(r.solution)); !err.empty()) {
                std::printf("  not written: %s\n", err.c_str());
                ok = false;
            } else {
                std::printf("  written to %s\n", path.c_str());
            }
        }
        // Adds one per stage however many reasons it has, and comes after the write so that a
        // failed write counts too.
        if (!ok) ++bad;
    }
    return bad ? 1 : 0;
}
