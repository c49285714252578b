#include "game/stageproof/stage_trials.h"

#include <cstdio>
#include <memory>

#include "engine/platform/forked_jobs.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_solution.h"

namespace tumble {

namespace {

std::unique_ptr<StageSession> loadSession(const StageCatalog& catalog, int stage) {
    StageSession::Options options;
    options.stages = catalog.templates;
    options.startStage = stage;
    return std::make_unique<StageSession>(std::move(options));
}

/// Plays `trial` in a session that has just loaded its stage.
StageTrialResult playIn(StageSession& session, const StageCatalog& catalog, const StageTrial& trial) {
    StageTrialResult out;
    StageCtrl* stage = session.stage();
    if (!stage) {
        out.problem = "the stage did not load";
        return out;
    }
    const StageDef& def = catalog.defs[trial.stage];
    if (trial.placement) {
        StageDef placed = def;
        placed.solution = *trial.placement;
        out.problem = applyStageSolution(placed, stage->gameObject());
        if (!out.problem.empty()) return out;
    }
    session.simulate(trial.delay);
    out.attempt = session.playAttempt(def.forceQuitTime + 10.0);
    return out;
}

std::string encode(const StageTrialResult& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %.17g %lld\n", static_cast<int>(r.attempt.outcome), r.attempt.seconds,
                  static_cast<long long>(r.attempt.physicsSteps));
    return buf + r.problem;
}

StageTrialResult decode(const ForkedResult& f) {
    StageTrialResult r;
    if (!f.ok) {
        r.problem = "the attempt's process " + f.error;
        return r;
    }
    int outcome = 0;
    long long steps = 0;
    int used = 0;
    if (std::sscanf(f.data.c_str(), "%d %lg %lld\n%n", &outcome, &r.attempt.seconds, &steps, &used) < 3) {
        r.problem = "the attempt's process sent no result";
        return r;
    }
    r.attempt.outcome = static_cast<AttemptResult::Outcome>(outcome);
    r.attempt.physicsSteps = steps;
    r.problem = f.data.substr(static_cast<size_t>(used));
    return r;
}

}  // namespace

StageTrialResult playTrial(const StageCatalog& catalog, const StageTrial& trial) {
    auto session = loadSession(catalog, trial.stage);
    return playIn(*session, catalog, trial);
}

std::vector<StageTrialResult> playTrials(const StageCatalog& catalog, const std::vector<StageTrial>& trials,
                                         int workers) {
    std::unique_ptr<StageSession> session;
    int loaded = -1;
    auto before = [&](int i) {
        if (trials[i].stage == loaded) return;
        session.reset();  // one stage manager at a time
        session = loadSession(catalog, trials[i].stage);
        loaded = trials[i].stage;
    };
    auto job = [&](int i) { return encode(playIn(*session, catalog, trials[i])); };
    std::vector<ForkedResult> raw = runForked(static_cast<int>(trials.size()), workers, before, job);
    std::vector<StageTrialResult> results;
    results.reserve(raw.size());
    for (const ForkedResult& f : raw) results.push_back(decode(f));
    return results;
}

}  // namespace tumble
