/*
 * Searches for a placement of a stage's bases that clears it at every release moment. A placement
 * is a Point, one number in [0, 1] per axis, and placementSteps turns it into something playTrials
 * can play. The run first builds a Field of placements with their outcomes at the load, by grid or
 * by sampling, then verify ranks the clearing ones by their distance from a miss and replays the
 * best at all moments. Both stages write into one shared report, and a problem found while the
 * field is built ends the run before verify.
 */
#include "game/stageproof/stage_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "game/stageproof/release_moments.h"
#include "game/stageproof/stage_trials.h"

namespace tumble {

namespace {

using Point = std::vector<double>;

/// The placements tried and what they gave at the load.
struct Field {
    // points and clears run in parallel: clears[i] is the outcome of points[i].
    std::vector<Point> points;
    std::vector<char> clears;
    double spacing = 0;  ///< between neighbouring points, in parts of a range
};

/// Distance in parts of the ranges; an angle axis wraps round (its ends are the same turn).
double distance(const std::vector<PlacementAxis>& axes, const Point& a, const Point& b) {
    double sum = 0;
    for (size_t d = 0; d < axes.size(); ++d) {
        double delta = std::abs(a[d] - b[d]);
        // Values 0.05 and 0.95 on an angle axis are 0.1 apart, not 0.9. This relies on both lying
        // in [0, 1].
        if (axes[d].wraps()) delta = std::min(delta, 1.0 - delta);
        sum += delta * delta;
    }
    return std::sqrt(sum);
}

/// The i-th number of the van der Corput sequence in `base`: Halton points fill a cube evenly.
double radicalInverse(int i, int base) {
    // Mirrors the digits of i behind the point: 6 in base 2 is 110, which gives 0.011, or 0.375.
    double inv = 1.0 / base, f = inv, r = 0;
    for (int n = i; n > 0; n /= base, f *= inv) r += f * (n % base);
    return r;
}

// Good for a single run, as the counts and lists in report_ are added to and never reset.
class Solver {
public:
    Solver(const StageCatalog& catalog, int index, const SolveOptions& options)
        : catalog_(catalog), index_(index), def_(catalog.defs[index]), options_(options) {
        report_.axes = placementAxes(def_);
        report_.moments = static_cast<int>(releaseMoments(def_).size());
    }

    SolveReport run() {
        const size_t dims = report_.axes.size();
        // A grid's size grows as a power of the number of axes, so from three axes on a fixed
        // number of samples is used. With no axes the field stays empty and verify plays only the
        // untouched stage.
        Field field = dims == 0 ? Field{} : dims <= 2 ? grid() : sampled();
        if (!report_.problem.empty()) return report_;
        const auto cleared = std::count(field.clears.begin(), field.clears.end(), 1);
        // On a grid this share also counts points whose outcome was taken from their corners and
        // not played.
        report_.share = field.points.empty() ? 0 : static_cast<double>(cleared) / field.points.size();
        verify(field);
        return report_;
    }

private:
    /// Plays each placement released at the load; marks the report when one cannot be played.
    std::vector<char> clearsAtLoad(const std::vector<Point>& points) {
        // Results are matched to points by index, so the trials must keep the order of points.
        std::vector<StageTrial> trials;
        for (const Point& p : points) trials.push_back({index_, placementSteps(def_, report_.axes, p), 0.0});
        std::vector<char> out;
        for (const StageTrialResult& r : playTrials(catalog_, trials, options_.workers)) {
            if (!r.problem.empty() && report_.problem.empty()) report_.problem = r.problem;
            out.push_back(r.cleared());
        }
        report_.tried += static_cast<int>(points.size());
        return out;
    }

    /// A coarse grid, then the points of a grid twice as fine inside every coarse cell whose
    /// corners disagree; the others take their corners' common outcome.
    Field grid() {
        const size_t dims = report_.axes.size();
        // By default two axes get n = 13 and m = 25. Even indices are the coarse points and odd
        // ones lie midway between them, so 169 of the 625 fine points are played first.
        const int n = options_.gridPoints > 1 ? options_.gridPoints : dims == 1 ? 33 : 13;
        const int m = 2 * (n - 1) + 1;  // fine points per axis
        const size_t total = dims == 1 ? m : static_cast<size_t>(m) * m;
        // A flat index is a number in base m with axis 0 as its lowest digit: for m = 25, {3, 2}
        // is 3 + 2 * 25 = 53. flatOf is the inverse and must keep the same digit order.
        auto coords = [&](size_t flat) {
            std::vector<int> k(dims);
            for (size_t d = 0; d < dims; ++d, flat /= m) k[d] = static_cast<int>(flat % m);
            return k;
        };
        auto flatOf = [&](const std::vector<int>& k) {
            size_t flat = 0;
            for (size_t d = dims; d-- > 0;) flat = flat * m + k[d];
            return flat;
        };
        auto pointOf = [&](const std::vector<int>& k) {
            Point p(dims);
            // Index m - 1 maps to exactly 1, so both ends of each range are on the grid.
            for (size_t d = 0; d < dims; ++d) p[d] = static_cast<double>(k[d]) / (m - 1);
            return p;
        };
        std::vector<int> state(total, -1);  // -1 unknown, 0 miss, 1 clear

        std::vector<size_t> coarse;
        for (size_t f = 0; f < total; ++f) {
            auto k = coords(f);
            if (std::all_of(k.begin(), k.end(), [](int v) { return v % 2 == 0; })) coarse.push_back(f);
        }
        auto playSome = [&](const std::vector<size_t>& which) {
            std::vector<Point> pts;
            for (size_t f : which) pts.push_back(pointOf(coords(f)));
            std::vector<char> got = clearsAtLoad(pts);
            for (size_t i = 0; i < which.size(); ++i) state[which[i]] = got[i];
        };
        playSome(coarse);

        std::vector<size_t> refine;
        for (size_t f = 0; f < total; ++f) {
            if (state[f] >= 0) continue;
            // The corners of the coarse cell (or edge) this fine point lies in.
            auto k = coords(f);
            std::vector<std::vector<int>> corners{{}};
            // Each odd index splits every corner found so far in two: {3, 2} yields {2, 2} and {4,
            // 2}, while {3, 5} yields {2, 4}, {2, 6}, {4, 4} and {4, 6}.
            for (size_t d = 0; d < dims; ++d) {
                std::vector<std::vector<int>> next;
                for (const auto& c : corners) {
                    if (k[d] % 2 == 0) {
                        next.push_back(c), next.back().push_back(k[d]);
                    } else {
                        next.push_back(c), next.back().push_back(k[d] - 1);
                        next.push_back(c), next.back().push_back(k[d] + 1);
                    }
                }
                corners = std::move(next);
            }
            // Corners have even indices only, so they were all played in the coarse pass. Outcomes
            // filled in by this loop are never used to infer others.
            int first = state[flatOf(corners[0])];
            bool agree = std::all_of(corners.begin(), corners.end(), [&](const auto& c) { return state[flatOf(c)] == first; });
            if (agree) state[f] = first;
            else refine.push_back(f);
        }
        playSome(refine);
        report_.refined = static_cast<int>(refine.size());

        Field field;
        // One coarse step, which is two fine ones: 1/12 for m = 25.
        field.spacing = 2.0 / (m - 1);
        for (size_t f = 0; f < total; ++f) {
            field.points.push_back(pointOf(coords(f)));
            field.clears.push_back(static_cast<char>(state[f] == 1));
        }
        return field;
    }

    Field sampled() {
        static constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53};
        const size_t dims = report_.axes.size();
        Field field;
        // Starts at 1 because number 0 of the sequence is 0 in every base, a corner of the cube.
        for (int i = 1; i <= options_.samples; ++i) {
            Point p(dims);
            // Each axis needs its own base, or two axes would move in lockstep. Past sixteen axes
            // the table is reused with 59 added per round, so axis 16 gets 2 + 59 = 61 and no base
            // repeats.
            for (size_t d = 0; d < dims; ++d) p[d] = radicalInverse(i, kPrimes[d % 16] + (d / 16) * 59);
            field.points.push_back(std::move(p));
        }
        field.clears = clearsAtLoad(field.points);
        // Evenly spread points have about this gap per axis: 1000 samples over three axes give
        // 0.1.
        field.spacing = std::pow(1.0 / options_.samples, 1.0 / dims);
        return field;
    }

    /// Orders the clearing placements by their distance to the nearest miss (ties: nearest
    /// the middle of those as far), and plays the first few at every release moment.
    void verify(const Field& field) {
        const std::vector<double> moments = releaseMoments(def_);
        std::vector<size_t> clear;
        for (size_t i = 0; i < field.points.size(); ++i)
            if (field.clears[i]) clear.push_back(i);
        // Infinity stays in place when nothing in the field misses.
        std::vector<double> margin(field.points.size(), std::numeric_limits<double>::infinity());
        for (size_t i : clear)
            for (size_t j = 0; j < field.points.size(); ++j)
                if (!field.clears[j]) margin[i] = std::min(margin[i], distance(report_.axes, field.points[i], field.points[j]));
        std::sort(clear.begin(), clear.end(), [&](size_t a, size_t b) { return margin[a] > margin[b]; });

        // Within a group of equal margins, the points nearest the group's middle come first.
        std::vector<size_t> order;
        // The sort has put equal margins side by side, so each group is the run from g to e. Ties
        // are common on a grid, where distances take few distinct values.
        for (size_t g = 0; g < clear.size();) {
            // (Equal infinite margins, where nothing misses, compare equal but differ by NaN.)
            size_t e = g + 1;
            // The tolerance absorbs rounding in distances that should be equal.
            while (e < clear.size() &&
                   (margin[clear[e]] == margin[clear[g]] || std::abs(margin[clear[e]] - margin[clear[g]]) < 1e-9))
                ++e;
            Point mid(report_.axes.size(), 0.0);
            for (size_t i = g; i < e; ++i)
                for (size_t d = 0; d < mid.size(); ++d) mid[d] += field.points[clear[i]][d] / (e - g);
            std::vector<size_t> group(clear.begin() + g, clear.begin() + e);
            std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) {
                return distance(report_.axes, field.points[a], mid) < distance(report_.axes, field.points[b], mid);
            });
            order.insert(order.end(), group.begin(), group.end());
            g = e;
        }

        // Candidates at least one coarse step apart, so that a miss does not repeat itself.
        std::vector<size_t> candidates;
        // Greedy pick in rank order: a point too close to one already chosen is passed over, and
        // the next in rank is tried.
        for (size_t i : order) {
            if (static_cast<int>(candidates.size()) >= options_.candidates) break;
            bool apart = std::all_of(candidates.begin(), candidates.end(), [&](size_t c) {
                // The small allowance lets a point exactly one step away count as apart despite
                // rounding.
                return distance(report_.axes, field.points[i], field.points[c]) >= field.spacing - 1e-9;
            });
            if (apart) candidates.push_back(i);
        }

        // The untouched sweep rides along with the first candidate.
        std::vector<StageTrial> untouched;
        for (double t : moments) untouched.push_back({index_, std::nullopt, t});
        bool untouchedDone = false;
        // `from` is where the untouched results begin: behind the placement's own results in a
        // shared batch, or 0 when the sweep is played alone.
        auto takeUntouched = [&](const std::vector<StageTrialResult>& results, size_t from) {
            for (size_t k = 0; k < moments.size(); ++k) {
                const StageTrialResult& r = results[from + k];
                if (!r.problem.empty() && report_.problem.empty()) report_.problem = r.problem;
                if (r.attempt.outcome == AttemptResult::Outcome::Cleared) report_.untouchedClears.push_back(moments[k]);
            }
            untouchedDone = true;
        };
        for (size_t c : candidates) {
            std::vector<SolutionStep> steps = placementSteps(def_, report_.axes, field.points[c]);
            std::vector<StageTrial> trials;
            for (double t : moments) trials.push_back({index_, steps, t});
            // With 41 moments, results 0 to 40 belong to the placement and 41 to 81 to the
            // untouched stage.
            if (!untouchedDone) trials.insert(trials.end(), untouched.begin(), untouched.end());
            std::vector<StageTrialResult> results = playTrials(catalog_, trials, options_.workers);
            if (!untouchedDone) takeUntouched(results, moments.size());
            std::vector<double> misses;
            for (size_t k = 0; k < moments.size(); ++k)
                if (!results[k].cleared()) misses.push_back(moments[k]);
            // The first candidate without a miss wins, so the solution is the best ranked one that
            // holds at every moment. Its margin still refers to the outcomes at the load.
            if (misses.empty()) {
                report_.found = true;
                report_.solution = steps;
                report_.margin = margin[c];
                return;
            }
            // Keeps the failed candidate with the fewest misses; on a tie the earlier one stays,
            // which ranked higher.
            if (report_.candidate.empty() || misses.size() < report_.candidateMisses.size()) {
                report_.candidate = steps;
                report_.candidateMisses = misses;
            }
        }
        // Reached with no candidates, when no batch has carried the untouched sweep.
        if (!untouchedDone) takeUntouched(playTrials(catalog_, untouched, options_.workers), 0);
    }

    // The catalogue is held by reference, and def_ points into its defs, so it must outlive the
    // solver and keep its defs in place.
    const StageCatalog& catalog_;
    int index_;
    const StageDef& def_;
    SolveOptions options_;
    SolveReport report_;
};

}  // namespace

SolveReport solveStage(const StageCatalog& catalog, int index, const SolveOptions& options) {
    return Solver(catalog, index, options).run();
}

}  // namespace tumble
