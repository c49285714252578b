#pragma once
#include <string>
#include <vector>

#include "game/stageproof/placement_space.h"
#include "game/stagefile/stage_catalog.h"

namespace tumble {

struct SolveOptions {
    int workers = 1;        ///< processes at a time
    int gridPoints = 0;     ///< per axis for one or two axes; 0: 33 for one axis, 13 for two
    int samples = 256;      ///< placements tried when there are three axes or more
    /// Most robust placements verified at every release moment, at most. A candidate that
    /// misses costs only its moments, and on some stages the first six each miss one or two.
    int candidates = 24;
};

/// What the solver found for one stage. Shares are over the placement space with the
/// character released at the load; the solution is verified at every release moment.
struct SolveReport {
    std::vector<PlacementAxis> axes;
    int tried = 0;      ///< placements played (grid, then the refined cells, or the samples)
    int refined = 0;    ///< of them, added by refinement
    double share = 0;   ///< the part of the placement space that clears (0..1)
    /// The most robust placement that clears at every release moment: the middle of the
    /// widest clearing region; `found` false when none of the candidates does.
    bool found = false;
    std::vector<SolutionStep> solution;
    double margin = 0;  ///< distance from the solution to the nearest miss, in parts of the ranges
    int moments = 0;    ///< release moments of the stage
    /// Moments the best candidate misses at, when none clears at all of them.
    std::vector<double> candidateMisses;
    std::vector<SolutionStep> candidate;  ///< that candidate
    /// Release moments at which the stage clears untouched.
    std::vector<double> untouchedClears;
    std::string problem;  ///< a trial that could not be played, when there was one
};

/// Plays the stage `index` of the catalogue over its placement space: a grid with one or
/// two axes, refined where its corners disagree, or a fixed set of quasi-random samples
/// with more axes. Deterministic: the same file and build give the same report, for any
/// number of workers.
SolveReport solveStage(const StageCatalog& catalog, int index, const SolveOptions& options);

}  // namespace tumble
