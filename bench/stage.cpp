// The stage flow's budgets, on the shipped catalogue in a headless game:
//  BM_LoadStage: StageManager::loadStage alone (build the stage, place the character),
//    the previous stage's removal and the frame around it untimed.
//  BM_StageAttempt/<index>: one attempt of a stage with its stored solution, from the start
//    to the judgement (the session's set-up untimed). Counters: "steps" physics steps taken, "physicsShare" the fraction of
//    the attempt's time spent inside those steps, "overhead" = attempt / physics steps alone.
//  BM_FailedAttempt/<index>: one untouched attempt, from the release to the rebuilt stage
//    (the miss, the sinking, the fall, the animal's run and bite and the fade). Counters as
//    for BM_StageAttempt.
//  BM_SessionBuild: a whole headless session, main scene and first stage, after the first
//    one in the process (what stagecheck pays per stage and release moment).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "game/app/stage_session.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"

namespace {

using namespace tumble;
using Clock = std::chrono::steady_clock;

const StageCatalog& catalog() {
    static const StageCatalog c = [] {
        RecordingLog log;
        return loadStageCatalog(findStagesDir(), StageManager::nameList(), log);
    }();
    return c;
}

/// The physics service, with the wall time of its steps added up.
class TimedPhysics : public PhysicsWorld {
public:
    explicit TimedPhysics(World& world, double* seconds) : PhysicsWorld(world), seconds_(seconds) {}
    void physicsStep(float dt) override {
        auto t0 = Clock::now();
        PhysicsWorld::physicsStep(dt);
        *seconds_ += std::chrono::duration<double>(Clock::now() - t0).count();
    }

private:
    double* seconds_;
};

/// A headless game at stage `index` whose physics steps add their wall time to `*stepSeconds`.
std::unique_ptr<StageSession> timedSession(int index, double* stepSeconds) {
    StageSession::Options o;
    o.stages = catalog().templates;
    o.startStage = index;
    o.makePhysics = [stepSeconds](World& w) { return std::make_unique<TimedPhysics>(w, stepSeconds); };
    return std::make_unique<StageSession>(std::move(o));
}

void BM_LoadStage(benchmark::State& state) {
    StageSession::Options o;
    o.stages = catalog().templates;
    o.startStage = static_cast<int>(state.range(0));
    StageSession session(std::move(o));
    StageManager& m = session.manager();
    for (auto _ : state) {
        state.PauseTiming();
        m.unloadStage();
        session.step();
        state.ResumeTiming();
        m.loadStage(false);
    }
}
BENCHMARK(BM_LoadStage)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

void BM_SessionBuild(benchmark::State& state) {
    auto options = [] {
        StageSession::Options o;
        o.stages = catalog().templates;
        o.startStage = 0;
        return o;
    };
    { StageSession first(options()); }
    for (auto _ : state) {
        StageSession session(options());
        benchmark::DoNotOptimize(session.stage());
    }
}
BENCHMARK(BM_SessionBuild)->Unit(benchmark::kMillisecond);

void BM_StageAttempt(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (index >= static_cast<int>(catalog().templates.size())) {
        state.SkipWithError("no such stage in the catalogue");
        return;
    }
    double physicsSeconds = 0, attemptSeconds = 0, steps = 0;
    int cleared = 0;
    for (auto _ : state) {
        double stepSeconds = 0;
        auto game = timedSession(index, &stepSeconds);
        StageSession& session = *game;
        applyStageSolution(catalog().defs[index], session.stage()->gameObject());
        stepSeconds = 0;
        auto t0 = Clock::now();
        AttemptResult r = session.playAttempt(catalog().defs[index].forceQuitTime + 10);
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        attemptSeconds += seconds;
        physicsSeconds += stepSeconds;
        steps = static_cast<double>(r.physicsSteps);
        cleared += r.outcome == AttemptResult::Outcome::Cleared;
    }
    state.counters["steps"] = steps;
    state.counters["physicsShare"] = physicsSeconds / attemptSeconds;
    state.counters["overhead"] = attemptSeconds / physicsSeconds;
    state.counters["cleared"] = cleared / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StageAttempt)->DenseRange(0, 11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FailedAttempt(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    double physicsSeconds = 0, attemptSeconds = 0, steps = 0;
    for (auto _ : state) {
        double stepSeconds = 0;
        auto game = timedSession(index, &stepSeconds);
        StageSession& session = *game;
        PhysicsWorld& physics = *session.world().service<PhysicsWorld>();
        StageManager& m = session.manager();
        const StageCtrl* first = session.stage();
        stepSeconds = 0;
        const auto steps0 = physics.stepCount();
        auto t0 = Clock::now();
        m.startStage();
        // Until the rebuilt stage stands (at most the time limit and the fade).
        for (int frame = 0; frame < 60 * 45 && session.stage() == first; ++frame) session.step();
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (session.stage() == first) {
            state.SkipWithError("the attempt did not restart");
            return;
        }
        state.SetIterationTime(seconds);
        attemptSeconds += seconds;
        physicsSeconds += stepSeconds;
        steps = static_cast<double>(physics.stepCount() - steps0);
    }
    state.counters["steps"] = steps;
    state.counters["physicsShare"] = physicsSeconds / attemptSeconds;
    state.counters["overhead"] = attemptSeconds / physicsSeconds;
}
BENCHMARK(BM_FailedAttempt)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
