#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/app/stage_session.h"
#include "game/stagefile/stage_catalog.h"

namespace tumble {

/// One headless attempt of a stage: its bases left as `placement` says (nothing: untouched),
/// the character released `delay` seconds after the load.
struct StageTrial {
    int stage = 0;  ///< index into the catalogue's templates
    std::optional<std::vector<SolutionStep>> placement;
    double delay = 0;
};

struct StageTrialResult {
    AttemptResult attempt;
    std::string problem;  ///< why the attempt could not be played (empty when it was)
    bool cleared() const { return problem.empty() && attempt.outcome == AttemptResult::Outcome::Cleared; }
};

/// Plays one trial in this process: a fresh session, the placement, the delay, the attempt
/// (up to the stage's time limit plus 10 s).
StageTrialResult playTrial(const StageCatalog& catalog, const StageTrial& trial);

/// Plays every trial, each in a process of its own, `workers` at a time, and returns the
/// results in trial order. Trials of one stage share a session loaded once in this process
/// and forked for each of them, so keep them together; each is as playTrial would play it.
std::vector<StageTrialResult> playTrials(const StageCatalog& catalog, const std::vector<StageTrial>& trials,
                                         int workers);

}  // namespace tumble
