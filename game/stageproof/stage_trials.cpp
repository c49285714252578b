#include "game/stageproof/stage_trials.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/forked_jobs.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_solution.h"

namespace tumble {

namespace {

std::unique_ptr<StageSession> loadSession(const StageCatalog& catalog, int stage) {
    StageSession::Options options;
    options.stages = catalog.templates;
    options.startStage = stage;
    options.portraits = false;  // an attempt draws nothing
    auto session = std::make_unique<StageSession>(std::move(options));
    // From here on, one frame per fixed step: an attempt is judged on the same step, the same
    // way, at any frame rate, and frames between the steps would only redo work no one reads.
    // Set after the load's first frame, so a release moment falls after as many steps as at
    // 60 frames a second.
    session->driver().setFrameTime(session->world().time().fixedDeltaTime());
    return session;
}

bool samePlacement(const std::optional<std::vector<SolutionStep>>& a, const std::optional<std::vector<SolutionStep>>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::equal(a->begin(), a->end(), b->begin(), b->end(), [](const SolutionStep& x, const SolutionStep& y) {
        return x.platform == y.platform && x.platformIndex == y.platformIndex && x.position == y.position &&
               x.angle == y.angle;
    });
}

/// Leaves the trial's bases as it says, in a session that has just loaded its stage; returns
/// what went wrong, or an empty string.
std::string place(StageSession& session, const StageCatalog& catalog, const StageTrial& trial) {
    StageCtrl* stage = session.stage();
    if (!stage) return "the stage did not load";
    if (!trial.placement) return {};
    return applyStageSolution(catalog.defs[trial.stage], *trial.placement, stage->gameObject());
}

/// Releases the character of a placed session that has run to the trial's delay and plays
/// the attempt to its end.
StageTrialResult release(StageSession& session, const StageCatalog& catalog, const StageTrial& trial) {
    StageTrialResult out;
    out.attempt = session.playAttempt(catalog.defs[trial.stage].forceQuitTime + 10.0);
    StageCtrl* stage = session.stage();
    if (Rigidbody* pelvis = stage && stage->player ? stage->player->mainPelvis.get() : nullptr)
        out.pelvis = pelvis->transform().position();
    return out;
}

/// Plays `trial` in a session that has just loaded its stage.
StageTrialResult playIn(StageSession& session, const StageCatalog& catalog, const StageTrial& trial) {
    StageTrialResult out;
    out.problem = place(session, catalog, trial);
    if (!out.problem.empty()) return out;
    session.simulate(trial.delay);
    return release(session, catalog, trial);
}

std::string encode(const StageTrialResult& r) {
    // %a: the pelvis comes back to the bit.
    char buf[192];
    std::snprintf(buf, sizeof buf, "%d %.17g %lld %a %a %a\n", static_cast<int>(r.attempt.outcome), r.attempt.seconds,
                  static_cast<long long>(r.attempt.physicsSteps), double(r.pelvis.x), double(r.pelvis.y),
                  double(r.pelvis.z));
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
    double x = 0, y = 0, z = 0;
    int used = 0;
    if (std::sscanf(f.data.c_str(), "%d %lg %lld %la %la %la\n%n", &outcome, &r.attempt.seconds, &steps, &x, &y, &z,
                    &used) < 6) {
        r.problem = "the attempt's process sent no result";
        return r;
    }
    r.attempt.outcome = static_cast<AttemptResult::Outcome>(outcome);
    r.attempt.physicsSteps = steps;
    r.pelvis = vec3(float(x), float(y), float(z));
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
    // Trials of one stage and placement, in the order of their first trial; each by delay.
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(trials.size()); ++i) {
        auto same = [&](const std::vector<int>& g) {
            const StageTrial& t = trials[g.front()];
            return t.stage == trials[i].stage && samePlacement(t.placement, trials[i].placement);
        };
        auto g = std::find_if(groups.rbegin(), groups.rend(), same);
        if (g == groups.rend()) groups.push_back({i});
        else g->push_back(i);
    }
    std::vector<int> order, groupOf;
    for (size_t g = 0; g < groups.size(); ++g) {
        std::stable_sort(groups[g].begin(), groups[g].end(),
                         [&](int a, int b) { return trials[a].delay < trials[b].delay; });
        for (int i : groups[g]) order.push_back(i), groupOf.push_back(static_cast<int>(g));
    }

    std::unique_ptr<StageSession> session;
    int loaded = -1;
    bool touched = false;  // placed or run on since the load
    int chain = -1;        // the group the session was placed for
    std::string chainProblem;
    int framesRun = 0;
    auto loadFresh = [&](int stage) {
        if (stage == loaded && !touched) return;
        session.reset();  // one stage manager at a time
        session = loadSession(catalog, stage);
        loaded = stage;
        touched = false;
    };
    auto lone = [&](int k) { return groups[groupOf[k]].size() == 1; };
    auto before = [&](int k) {
        const StageTrial& t = trials[order[k]];
        if (lone(k)) {
            loadFresh(t.stage);
            return;
        }
        if (groupOf[k] != chain) {
            loadFresh(t.stage);
            chain = groupOf[k];
            chainProblem = place(*session, catalog, t);
            touched = true;
            framesRun = 0;
        }
        if (!chainProblem.empty()) return;
        // As simulate(delay) would run them from the load.
        const int target = std::max(0, session->driver().framesIn(t.delay));
        session->step(target - framesRun);
        framesRun = target;
    };
    auto job = [&](int k) {
        const StageTrial& t = trials[order[k]];
        if (lone(k)) return encode(playIn(*session, catalog, t));
        if (!chainProblem.empty()) {
            StageTrialResult r;
            r.problem = chainProblem;
            return encode(r);
        }
        return encode(release(*session, catalog, t));
    };
    std::vector<ForkedResult> raw = runForked(static_cast<int>(order.size()), workers, before, job);
    std::vector<StageTrialResult> results(trials.size());
    for (size_t k = 0; k < raw.size(); ++k) results[order[k]] = decode(raw[k]);
    return results;
}

}  // namespace tumble
