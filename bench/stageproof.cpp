// The stage tools' throughput on the shipped catalogue, one process at a time (so per core):
//  BM_ForkedMoments/<index>: 41 attempts of a stage with its stored solution, released at
//    0, 0.1 .. 4 s, as stagecheck and the solver's last check play them: one session run on
//    from moment to moment, a process forked at each.
//  BM_ForkedPlacements/<index>: 41 placements of the stage's bases (along the diagonal of
//    their space) released at the load, as the solver's search plays them: each forked from
//    one loaded session and placed in its process.
// Counters: "attempts_per_s" attempts a second on one core; "physics_ms" the physics steps
// of one attempt alone, from its release to its verdict (timed in this process);
// "overhead" = processor time of a forked attempt (the parent's loads, runs to the moments
// and forks, and the child's play, all counted) / its physics steps alone. Processor time,
// not wall time, so that other work on the machine does not count.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "game/app/stage_session.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stagefile/stage_solution.h"
#include "game/stageproof/placement_space.h"
#include "game/stageproof/stage_trials.h"

namespace {

using namespace tumble;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

/// Processor time of this process and of its children that have been waited for.
double processSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
    }
    return total;
}

const StageCatalog& catalog() {
    static const StageCatalog c = [] {
        RecordingLog log;
        return loadStageCatalog(findStagesDir(), StageManager::nameList(), log);
    }();
    return c;
}

class TimedPhysics : public PhysicsWorld {
public:
    TimedPhysics(World& world, double* seconds) : PhysicsWorld(world), seconds_(seconds) {}
    void physicsStep(float dt) override {
        const double t0 = threadSeconds();
        PhysicsWorld::physicsStep(dt);
        *seconds_ += threadSeconds() - t0;
    }

private:
    double* seconds_;
};

constexpr int kAttempts = 41;  // one stage's release moments over 4 s

/// The physics steps alone of the trials' attempts, from the release to the verdict, each
/// played here in a session of its own.
double physicsSeconds(const std::vector<StageTrial>& trials) {
    double total = 0;
    for (const StageTrial& t : trials) {
        double seconds = 0;
        StageSession::Options o;
        o.stages = catalog().templates;
        o.startStage = t.stage;
        o.makePhysics = [&seconds](World& w) { return std::make_unique<TimedPhysics>(w, &seconds); };
        StageSession session(std::move(o));
        StageDef placed = catalog().defs[t.stage];
        placed.solution = t.placement.value_or(std::vector<SolutionStep>{});
        applyStageSolution(placed, session.stage()->gameObject());
        session.simulate(t.delay);
        seconds = 0;  // the steps before the release are not the attempt's
        session.playAttempt(catalog().defs[t.stage].forceQuitTime + 10);
        total += seconds;
    }
    return total;
}

void measure(benchmark::State& state, const std::vector<StageTrial>& trials) {
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = processSeconds();
        benchmark::DoNotOptimize(playTrials(catalog(), trials, 1));
        cpu += processSeconds() - t0;
    }
    const double perAttempt = cpu / (state.iterations() * trials.size());
    const double physics = physicsSeconds(trials) / trials.size();
    state.counters["attempts_per_s"] = 1.0 / perAttempt;
    state.counters["physics_ms"] = physics * 1e3;
    state.counters["overhead"] = perAttempt / physics;
}

bool haveStage(benchmark::State& state, int index) {
    if (index < static_cast<int>(catalog().templates.size())) return true;
    state.SkipWithError("no such stage in the catalogue");
    return false;
}

void BM_ForkedMoments(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (!haveStage(state, index)) return;
    std::vector<StageTrial> trials;
    for (int k = 0; k < kAttempts; ++k) trials.push_back({index, catalog().defs[index].solution, k * 0.1});
    measure(state, trials);
}
BENCHMARK(BM_ForkedMoments)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ForkedPlacements(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (!haveStage(state, index)) return;
    const StageDef& def = catalog().defs[index];
    const std::vector<PlacementAxis> axes = placementAxes(def);
    std::vector<StageTrial> trials;
    for (int k = 0; k < kAttempts; ++k)
        trials.push_back({index, placementSteps(def, axes, std::vector<double>(axes.size(), (k + 0.5) / kAttempts)), 0.0});
    measure(state, trials);
}
BENCHMARK(BM_ForkedPlacements)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
