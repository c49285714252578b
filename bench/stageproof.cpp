// The stage tools' throughput on the shipped catalogue, one process at a time (so per core):
//  BM_ForkedMoments/<index>: 41 attempts of a stage with its stored solution, released at
//    0, 0.1 .. 4 s, as stagecheck and the solver's last check play them: one session run on
//    from moment to moment, a process forked at each.
//  BM_ForkedPlacements/<index>: 41 placements of the stage's bases (along the diagonal of
//    their space) released at the load, as the solver's search plays them: each forked from
//    one loaded session and placed in its process.
//  BM_SessionLoad/<index>: a stage session built and torn down here, what a process that
//    played placements one after another in fresh sessions would pay for each.
//  BM_StageRestart/<index>, BM_WorldRebuild/<index>: the stage restarted in one session, and
//    its Bullet world alone rebuilt.
// Counters: "attempts_per_s" attempts a second on one core; "physics_ms" the physics steps
// of one attempt alone, from its release to its verdict, and "frames_ms" its whole frames
// (physics and game code), both timed on the same attempts played here, each in a fresh
// session, in turn with every forked run (so both see the same machine; a forked attempt
// that does not end as its copy here, step for step, fails the case); "parent_ms" and
// "child_ms" the processor time of a forked attempt in the parent (loads, runs to the
// moments, forks) and in its process, "child_sys_ms" the kernel's part of the latter (fork,
// copy-on-write faults, exit), "child_faults" the page faults of an attempt's process;
// "overhead" = (parent_ms + child_ms) / physics_ms. Processor time, not wall time, so that
// other work on the machine does not count.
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

/// Processor time, user and system, of this process or of its children that have been
/// waited for.
struct Usage {
    double user = 0, sys = 0;
    double total() const { return user + sys; }
    static Usage of(int who) {
        rusage u{};
        getrusage(who, &u);
        return {u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6, u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6};
    }
    Usage operator-(const Usage& o) const { return {user - o.user, sys - o.sys}; }
    Usage& operator+=(const Usage& o) { user += o.user, sys += o.sys; return *this; }
};

/// Page faults of the children that have been waited for.
long childFaults() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_minflt + u.ru_majflt;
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

/// The trials' attempts each played here in a session of its own, with the processor time
/// of their physics steps alone (from the release to the verdict) and of their whole frames.
struct PlayedHere {
    double physics = 0, frames = 0;
    std::vector<AttemptResult> attempts;
};

PlayedHere playHere(const std::vector<StageTrial>& trials) {
    PlayedHere out;
    for (const StageTrial& t : trials) {
        double seconds = 0;
        StageSession::Options o;
        o.stages = catalog().templates;
        o.startStage = t.stage;
        o.portraits = false;  // as the stage tools play
        o.makePhysics = [&seconds](World& w) { return std::make_unique<TimedPhysics>(w, &seconds); };
        StageSession session(std::move(o));
        session.driver().setFrameTime(session.world().time().fixedDeltaTime());  // one frame a step, as there
        StageDef placed = catalog().defs[t.stage];
        placed.solution = t.placement.value_or(std::vector<SolutionStep>{});
        applyStageSolution(placed, session.stage()->gameObject());
        session.simulate(t.delay);
        seconds = 0;  // the steps before the release are not the attempt's
        const double f0 = threadSeconds();
        out.attempts.push_back(session.playAttempt(catalog().defs[t.stage].forceQuitTime + 10));
        out.frames += threadSeconds() - f0;
        out.physics += seconds;
    }
    return out;
}

void measure(benchmark::State& state, const std::vector<StageTrial>& trials) {
    Usage parent, children;
    double physics = 0, frames = 0;
    long faults = 0;
    for (auto _ : state) {
        const Usage p0 = Usage::of(RUSAGE_SELF), c0 = Usage::of(RUSAGE_CHILDREN);
        const long f0 = childFaults();
        const std::vector<StageTrialResult> forked = playTrials(catalog(), trials, 1);
        parent += Usage::of(RUSAGE_SELF) - p0;
        children += Usage::of(RUSAGE_CHILDREN) - c0;
        faults += childFaults() - f0;
        // The baseline in turn with each forked run, so both see the same machine; it must be
        // the same attempts, step for step, or the ratio means nothing.
        const PlayedHere here = playHere(trials);
        for (size_t k = 0; k < trials.size(); ++k) {
            const AttemptResult& a = forked[k].attempt;
            const AttemptResult& b = here.attempts[k];
            if (!forked[k].problem.empty() || a.outcome != b.outcome || a.physicsSteps != b.physicsSteps) {
                state.SkipWithError("a forked attempt differs from the same attempt played in this process");
                return;
            }
        }
        physics += here.physics;
        frames += here.frames;
    }
    const double n = static_cast<double>(state.iterations() * trials.size());
    const double perAttempt = (parent.total() + children.total()) / n;
    state.counters["attempts_per_s"] = 1.0 / perAttempt;
    state.counters["physics_ms"] = physics / n * 1e3;
    state.counters["frames_ms"] = frames / n * 1e3;
    state.counters["parent_ms"] = parent.total() / n * 1e3;
    state.counters["child_ms"] = children.total() / n * 1e3;
    state.counters["child_sys_ms"] = children.sys / n * 1e3;
    state.counters["child_faults"] = static_cast<double>(faults) / n;
    state.counters["overhead"] = perAttempt / (physics / n);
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
BENCHMARK(BM_ForkedMoments)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_ForkedPlacements)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A stage session built (the stage loaded, its first frame run) and torn down.
void BM_SessionLoad(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (!haveStage(state, index)) return;
    for (auto _ : state) {
        StageSession::Options o;
        o.stages = catalog().templates;
        o.startStage = index;
        o.portraits = false;
        StageSession session(std::move(o));
        benchmark::DoNotOptimize(session.stage());
    }
}
BENCHMARK(BM_SessionLoad)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond);

/// The stage restarted in one loaded session, as a retry in the game does (taken down, cloned
/// again, one frame run): what a process that played placements one after another in one
/// session would pay for each, before anything it would need to reset between them.
void BM_StageRestart(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (!haveStage(state, index)) return;
    StageSession::Options o;
    o.stages = catalog().templates;
    o.startStage = index;
    o.portraits = false;
    StageSession session(std::move(o));
    for (auto _ : state) {
        session.manager().restartStage(true, false);
        session.step();
        benchmark::DoNotOptimize(session.stage());
    }
}
BENCHMARK(BM_StageRestart)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond);

/// The Bullet world of a loaded stage torn down and built again with every body in it, as an
/// attempt's first step does.
void BM_WorldRebuild(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    if (!haveStage(state, index)) return;
    StageSession::Options o;
    o.stages = catalog().templates;
    o.startStage = index;
    o.portraits = false;
    StageSession session(std::move(o));
    PhysicsWorld* physics = session.world().service<PhysicsWorld>();
    for (auto _ : state) physics->reset();
}
BENCHMARK(BM_WorldRebuild)->DenseRange(0, 11, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
