// The drag tutorial of the second stage: its guide stays until the base is dropped in the
// region the guide points at.
#include <gtest/gtest.h>

#include "game/mechanics/tutorial_move_to.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;
using test::shippedCatalog;

TEST(StageTutorial, TheSecondTutorialStageKeepsItsGuideUntilTheBaseIsDroppedInPlace) {
    ASSERT_GE(shippedCatalog().templates.size(), 2u);
    GameSession g(1);
    auto guide = [&] {
        GameObject* hint = g.session.world().find("Stage/tutorial");
        return hint && !hint->isDestroyed() && hint->getComponentInChildren<TutorialMoveTo>(true);
    };
    ASSERT_TRUE(guide()) << "stage 1 opens with the drag guide";
    for (vec3 drop : {vec3(-0.5f, 0.7f, 0), vec3(-1.0f, 0.5f, 0)}) {
        g.manager().endDrag(drop);
        g.step();
        EXPECT_TRUE(guide()) << "dropped at " << drop.x << ", " << drop.y;
    }
    g.manager().endDrag({-1.0f, 0.7f, 0});
    g.step();
    EXPECT_FALSE(guide());
    EXPECT_TRUE(g.session.world().find("Stage/tutorial")) << "the tap hint takes its place";
}

}  // namespace
}  // namespace tumble
