// Closing the game in the middle of a run: the world goes down with a ragdoll lying on the
// stage, which once left Bullet holding a contact of a freed body (caught by the sanitizer
// build; the plain build crashed at exit only now and then).
#include <gtest/gtest.h>

#include "engine/sched/scheduler.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

TEST(StageTeardown, TheWorldGoesDownCleanlyAtAnyMomentOfARun) {
    const auto& catalog = test::shippedCatalog();
    for (int stage = 0; stage < static_cast<int>(catalog.templates.size()); ++stage) {
        for (int frames : {150, 200}) {
            test::GameSession g(stage);
            ASSERT_EQ(applyStageSolution(catalog.defs[stage], g.stage().gameObject()), "");
            g.step();
            g.manager().startStage();
            g.step(frames);
        }
    }
}

}  // namespace
}  // namespace tumble
