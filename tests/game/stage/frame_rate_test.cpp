// An attempt does not depend on the frame clock: released on the same fixed step, a stage's
// stored solution is judged on the same step, the same way, with the pelvis in the same
// place, at 30, 60 and 144 frames a second and under a jittery clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/forked_jobs.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::shippedCatalog;

/// Frame lengths: a steady rate, or (rate 0) a seeded clock that wanders between 250 and
/// 22 frames a second, so frames run no fixed step, one, or several.
struct FrameClock {
    float rate = 60;
    std::mt19937 rng{17};
    float next() { return rate > 0 ? 1.0f / rate : std::uniform_real_distribution<float>(0.004f, 0.045f)(rng); }
};

struct Judgement {
    std::int64_t releasedAfterSteps = -1;
    int verdict = static_cast<int>(StageVerdict::Pending);
    int dropped = 0;
    std::int64_t stepsAfterRelease = -1;
    vec3 pelvis{0};

    // Sent back from the process that played it, to the bit.
    std::string encode() const {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%lld %d %d %lld %a %a %a", static_cast<long long>(releasedAfterSteps), verdict,
                      dropped, static_cast<long long>(stepsAfterRelease), double(pelvis.x), double(pelvis.y),
                      double(pelvis.z));
        return buf;
    }
    static Judgement decode(const std::string& s) {
        Judgement j;
        long long released = 0, steps = 0;
        double x = 0, y = 0, z = 0;
        if (std::sscanf(s.c_str(), "%lld %d %d %lld %la %la %la", &released, &j.verdict, &j.dropped, &steps, &x, &y,
                        &z) == 7) {
            j.releasedAfterSteps = released;
            j.stepsAfterRelease = steps;
            j.pelvis = vec3(float(x), float(y), float(z));
        }
        return j;
    }
};

// 0.4 s after the load: the idle pose mid-swing and the self-moving platforms off centre.
constexpr int kReleaseStep = 20;

/// Plays the session, just loaded and solved, on `clock`.
Judgement play(StageSession& s, int stageIndex, FrameClock clock) {
    World& w = s.world();
    PhysicsWorld& physics = *w.service<PhysicsWorld>();

    // The finger lands between the frames that run step kReleaseStep and the next one; a
    // frame that would run past it ends there instead, as any clock's frame may.
    const double releaseAt = kReleaseStep * double(w.time().fixedDeltaTime());
    while (physics.stepCount() < kReleaseStep) {
        const auto left = static_cast<float>(releaseAt - w.time().time());
        w.frame(left > 1e-6f ? std::min(clock.next(), left) : clock.next());
    }
    Judgement j;
    j.releasedAfterSteps = physics.stepCount();
    s.manager().startStage();

    // Read at the first fixed step that sees the verdict, before anything else moves.
    w.fixedUpdateSignal().connect([&] {
        if (j.stepsAfterRelease >= 0 || s.outcome() == AttemptResult::Outcome::Undecided) return;
        j.verdict = static_cast<int>(s.stage()->verdict());
        j.dropped = s.manager().isDroppedIntoSea;
        j.stepsAfterRelease = physics.stepCount() - kReleaseStep;
        j.pelvis = s.stage()->player->mainPelvis->transform().position();
    });
    const double limit = w.time().time() + shippedCatalog().defs[stageIndex].forceQuitTime + 10;
    while (j.stepsAfterRelease < 0 && w.time().time() < limit) w.frame(clock.next());
    return j;
}

class FrameRate : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameRate, TheStoredSolutionIsJudgedAlikeAtAnyFrameRate) {
    const int index = shippedCatalog().indexOf(GetParam());
    ASSERT_GE(index, 0) << "the stage file loads";
    // One session, loaded and solved here, played on each clock in a process of its own.
    StageSession::Options o;
    o.stages = shippedCatalog().templates;
    o.startStage = index;
    StageSession s(std::move(o));
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[index], s.stage()->gameObject()), "");
    const FrameClock clocks[] = {{60}, {30}, {144}, {0}};
    const std::vector<ForkedResult> played =
        runForked(4, 4, nullptr, [&](int i) { return play(s, index, clocks[i]).encode(); });
    std::vector<Judgement> j;
    for (const ForkedResult& r : played) {
        ASSERT_TRUE(r.ok) << r.error;
        j.push_back(Judgement::decode(r.data));
        EXPECT_EQ(j.back().releasedAfterSteps, kReleaseStep);
    }
    const Judgement& at60 = j[0];
    ASSERT_GE(at60.stepsAfterRelease, 0) << "judged within the time limit";
    EXPECT_EQ(at60.verdict, static_cast<int>(StageVerdict::Cleared));
    for (size_t i = 1; i < j.size(); ++i) {
        SCOPED_TRACE(clocks[i].rate > 0 ? std::to_string(int(clocks[i].rate)) + " frames a second" : "jittery clock");
        EXPECT_EQ(j[i].verdict, at60.verdict);
        EXPECT_EQ(j[i].dropped, at60.dropped);
        EXPECT_EQ(j[i].stepsAfterRelease, at60.stepsAfterRelease);
        EXPECT_EQ(j[i].pelvis, at60.pelvis) << "the same motion, to the bit";
    }
}

// Every test process lists these cases, so the list is read off the folder, not loaded.
INSTANTIATE_TEST_SUITE_P(Catalogue, FrameRate, ::testing::ValuesIn(test::shippedStageNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tumble
