// An attempt does not depend on the frame clock: released on the same fixed step, a stage's
// stored solution is judged on the same step, the same way, with the pelvis in the same
// place, at 30, 60 and 144 frames a second and under a jittery clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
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
    StageVerdict verdict = StageVerdict::Pending;
    bool dropped = false;
    std::int64_t stepsAfterRelease = -1;
    vec3 pelvis{0};
};

// 0.4 s after the load: the idle pose mid-swing and the self-moving platforms off centre.
constexpr int kReleaseStep = 20;

Judgement play(int stageIndex, FrameClock clock) {
    StageSession::Options o;
    o.stages = shippedCatalog().templates;
    o.startStage = stageIndex;
    StageSession s(std::move(o));
    World& w = s.world();
    PhysicsWorld& physics = *w.service<PhysicsWorld>();
    EXPECT_EQ(applyStageSolution(shippedCatalog().defs[stageIndex], s.stage()->gameObject()), "");

    // The finger lands between the frames that run step kReleaseStep and the next one; a
    // frame that would run past it ends there instead, as any clock's frame may.
    const double releaseAt = kReleaseStep * double(w.time().fixedDeltaTime());
    while (physics.stepCount() < kReleaseStep) {
        const auto left = static_cast<float>(releaseAt - w.time().time());
        w.frame(left > 1e-6f ? std::min(clock.next(), left) : clock.next());
    }
    EXPECT_EQ(physics.stepCount(), kReleaseStep);
    s.manager().startStage();

    // Read at the first fixed step that sees the verdict, before anything else moves.
    Judgement j;
    w.fixedUpdateSignal().connect([&] {
        if (j.stepsAfterRelease >= 0 || s.outcome() == AttemptResult::Outcome::Undecided) return;
        j.verdict = s.stage()->verdict();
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
    ASSERT_GE(index, 0);
    const Judgement at60 = play(index, {60});
    ASSERT_GE(at60.stepsAfterRelease, 0) << "judged within the time limit";
    EXPECT_EQ(at60.verdict, StageVerdict::Cleared);
    for (float rate : {30.0f, 144.0f, 0.0f}) {
        SCOPED_TRACE(rate > 0 ? std::to_string(int(rate)) + " frames a second" : "jittery clock");
        const Judgement j = play(index, {rate});
        EXPECT_EQ(j.verdict, at60.verdict);
        EXPECT_EQ(j.dropped, at60.dropped);
        EXPECT_EQ(j.stepsAfterRelease, at60.stepsAfterRelease);
        EXPECT_EQ(j.pelvis, at60.pelvis) << "the same motion, to the bit";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FrameRate, ::testing::ValuesIn(shippedCatalog().loaded),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tumble
