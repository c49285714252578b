#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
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
    vec3 pelvis{0};       ///< where the character's pelvis was when the attempt ended
    std::string problem;  ///< why the attempt could not be played (empty when it was)
    bool cleared() const { return problem.empty() && attempt.outcome == AttemptResult::Outcome::Cleared; }
};

/// Plays one trial in this process: a fresh session, the placement, the delay, the attempt
/// (up to the stage's time limit plus 10 s). After the load's first frame the session runs
/// one frame per fixed step (50 a second), so the attempt's seconds are whole steps from the
/// release to the step that judged it; the judgement itself is the one any frame rate gives.
StageTrialResult playTrial(const StageCatalog& catalog, const StageTrial& trial);

/// Plays every trial, each in a process of its own, `workers` at a time, and returns the
/// results in trial order, each exactly as playTrial would give it. Trials of one stage and
/// placement at several delays share one session here: loaded, placed and run forward from
/// one release moment to the next, a process forked at each (the world before the release
/// does not depend on it). A lone trial is forked from the stage's session as loaded, and
/// placed in its process. So keep a stage's trials together.
std::vector<StageTrialResult> playTrials(const StageCatalog& catalog, const std::vector<StageTrial>& trials,
                                         int workers);

}  // namespace tumble
