/*
 * Checks where a stage's stored solution puts the platform bases of a live clone. The fixture
 * parses stage JSON into a def, builds a template from it and instantiates that in a headless
 * physics world. A test then hands a def and the clone's root to applyStageSolution, which answers
 * with an empty string on success and a message otherwise. Bases are found by name under the
 * root's "platforms" child.
 */
#include <gtest/gtest.h>

#include "game/mechanics/plat_movable_ctrl.h"
#include "game/stagefile/stage_build.h"
#include "game/stagefile/stage_parse.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stagefile/stage_fixtures.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

struct StageSolutionTest : ::testing::Test, test::PhysicsTestWorld {
    // Overwrites def and tpl on each call, so def describes the latest clone only.
    GameObject& clone(const char* json, vec3 at = vec3(0)) {
        StageFileResult r = parseStageFile("s", json);
        EXPECT_TRUE(r.ok()) << r.error;
        def = *r.def;
        tpl = buildStageTemplate(def);
        return world.instantiate(*tpl, nullptr, at);
    }
    PlatMovableCtrl& base(GameObject& root, const std::string& name) {
        return *root.find("platforms/" + name)->getComponent<PlatMovableCtrl>();
    }
    StageDef def;
    TemplatePtr tpl;
};

TEST_F(StageSolutionTest, LeavesEachBaseWhereItsStepSays) {
    GameObject& root = clone(test::kFullStageFile, vec3(0.5f, -1, 0));
    ASSERT_EQ(applyStageSolution(def, root), "");
    const vec3 origin(0.5f, -1, 0);
    // transform().position() includes the clone's offset, so the slider ends at (0.5, 1.5, 0);
    // getPosition() on the ramp below does not.
    EXPECT_EQ(base(root, "slider").transform().position(), origin + vec3(0, 2.5f, 0));
    EXPECT_EQ(base(root, "free").transform().position(), origin + vec3(1.2f, 0.5f, 0));
    EXPECT_EQ(base(root, "ramp").getPosition(), vec3(0.8f, 0, 0)) << "an angled base slides in its parent";
    EXPECT_NEAR(base(root, "ramp").transform().localEulerAngles().z, 20, 1e-3) << "and keeps its tilt";
    EXPECT_NEAR(base(root, "turner").transform().localEulerAngles().z, 45, 1e-3);
}

TEST_F(StageSolutionTest, AMirroredStageGetsTheMirroredArrangement) {
    GameObject& root = clone(test::kMirroredCannonStageFile);
    ASSERT_EQ(applyStageSolution(def, root), "");
    EXPECT_NEAR(base(root, "free").transform().position().x, -1.2f, 1e-5);
    EXPECT_NEAR(base(root, "free").transform().position().y, 0.5f, 1e-5);
}

TEST_F(StageSolutionTest, StepsMadeInCodeStillMeetTheLocksAndLimitsOfADrag) {
    GameObject& root = clone(test::kFullStageFile);
    // The parser refuses such steps in a file; a tool that writes its own still gets a
    // place that a drag could reach.
    def.solution[0].position = vec2(1.5f, 5);  // slider: MoveVertical, limitY [-1, 3]
    def.solution[1].position = vec2(3, 0.4f);  // ramp: MoveHorizontal, limitX [-1, 1]
    ASSERT_EQ(applyStageSolution(def, root), "");
    EXPECT_EQ(base(root, "slider").getPosition(), vec3(0, 3, 0));
    EXPECT_EQ(base(root, "ramp").getPosition(), vec3(1, 0, 0));
}

TEST_F(StageSolutionTest, ACloneOfAnotherStageIsNamedNotMoved) {
    GameObject& other = clone(test::kMirroredCannonStageFile);
    // Parsed into a local because clone() has already filled def with the other stage; "full" is
    // the name the message must carry.
    StageFileResult full = parseStageFile("full", test::kFullStageFile);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(applyStageSolution(*full.def, other), "stage 'full': s/platforms has no base named 'slider'");
}

}  // namespace
}  // namespace tumble
