// The room's themes and the animal of the current animal skin, in the headless game: the
// theme the stage number gives, what a theme recolours, the sea by theme and the camera's
// two heights.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/enemy_ctrl.h"
#include "game/content/animal_look.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;

// The cases fit (number + 1) / 10 in whole numbers, modulo four. Numbers count from zero, so the
// first theme covers only 0 to 8 at the start: 8 gives 9 / 10 = 0, 9 gives 1, and 39 gives 4,
// which wraps to 0.
TEST(StageThemes, TheStageNumberGivesATenStageThemeRoundTheFour) {
    GameSession g;
    const std::pair<int, int> cases[] = {{0, 0}, {8, 0}, {9, 1}, {19, 2}, {38, 3}, {39, 0}, {118, 3}};
    for (auto [stage, theme] : cases) {
        g.manager().crntStageID = stage;
        EXPECT_EQ(g.manager().getPatternID(), theme) << "stage number " << stage;
    }
}

TEST(StageThemes, AThemeRecoloursTheRoomAndTheBases) {
    GameSession g;
    StageManager& m = g.manager();
    const VisualPattern& t = m.visualPattern.at(3);
    m.applyVisualPattern(3);
    const std::vector<std::shared_ptr<Material>> walls{t.matPattern, t.matBG};
    EXPECT_EQ(m.meshBG->sharedMaterials(), walls);
    for (const auto& w : m.meshWall) EXPECT_EQ(w->sharedMaterials(), walls);
    EXPECT_EQ(m.matCeiling->color(), t.ceilingColor);
    EXPECT_EQ(m.matDodai->color(), t.dodaiColor);
    EXPECT_EQ(m.matDodai->mainTexture(), t.dodaiPattern);
    // The fixed bases share the pattern but need a material of their own, since one material could
    // not hold both of the theme's colours.
    EXPECT_NE(m.matFixedBase, m.matDodai);
    EXPECT_EQ(m.matFixedBase->color(), t.fixedBaseColor);
    EXPECT_EQ(m.matFixedBase->mainTexture(), t.dodaiPattern);
    EXPECT_EQ(m.matSeaWater->color(), t.seaWaterColor);
    EXPECT_EQ(m.matSeaBottom->color(), t.seaBottomColor);
    // Every base of the stage wears the shared material, so it shows the new look.
    GameObject& body = *g.stageObject("platforms/base").find("dodai/body");
    EXPECT_EQ(body.getComponent<MeshRenderer>()->sharedMaterial(), m.matDodai);

    // One index below the range and one past it. Theme 3 is still in force, so its colour must
    // survive both calls.
    for (int outside : {-2, 4}) {
        m.applyVisualPattern(outside);
        EXPECT_EQ(m.matDodai->color(), t.dodaiColor) << "theme " << outside << " changes nothing";
    }
}

// What one animal skin must give: whether the sea water object is shown, and whether the sea
// bottom is fully transparent or has the colour of the theme.
struct SeaCase {
    int skin;
    bool waterShown;
    bool bottomClear;
};

TEST(StageThemes, TheAnimalSkinChoosesTheAnimalAndTheSea) {
    GameSession g;
    StageManager& m = g.manager();
    // This reference turns false if the stage object is destroyed, so testing it after the loop
    // shows that four changes of animal left the same stage standing.
    Ref<GameObject> stage = g.stage().gameObject().ref();
    const SeaCase cases[] = {{0, true, true}, {1, false, false}, {2, false, false}, {3, false, false}};
    for (const SeaCase& c : cases) {
        SCOPED_TRACE(c.skin);
        m.deleteEnemy();
        m.setVisualPattern(c.skin);
        m.setEnemy(c.skin);
        // The children are counted after a step, so the old animal's removal has a frame to take
        // effect.
        g.step();
        EXPECT_EQ(m.Enemy->childCount(), 1u) << "the animal is replaced, not added";
        ASSERT_TRUE(m.crntEnemy);
        EXPECT_EQ(m.crntEnemy->gameObject().name(), animalLooks()[c.skin].name);
        EXPECT_NEAR(m.crntEnemy->transform().localPosition().y, m.crntEnemy->bodyOffsetY, 0.001f);
        EXPECT_EQ(m.seaWaterObj->activeSelf(), c.waterShown);
        EXPECT_EQ(m.matSeaBottom->color(), c.bottomClear ? Color(0, 0, 0, 0) : m.visualPattern[c.skin].seaBottomColor);
        EXPECT_EQ(m.matDodai->color(), m.visualPattern[c.skin].dodaiColor);
    }
    EXPECT_TRUE(stage) << "the stage itself is not reloaded";
}

TEST(StageThemes, WithNoAnimalSkinTheStageNumberChooses) {
    GameSession g(24);  // shown as "STAGE 25"
    StageManager& m = g.manager();
    m.deleteEnemy();
    // With -1 for both calls the stage number decides: (24 + 1) / 10 gives theme 2, for the
    // colours and for the animal.
    m.setVisualPattern(-1);
    m.setEnemy(-1);
    EXPECT_EQ(m.crntEnemy->gameObject().name(), animalLooks()[2].name);
    EXPECT_EQ(m.matDodai->color(), m.visualPattern[2].dodaiColor);
    EXPECT_FALSE(m.seaWaterObj->activeSelf());
}

TEST(StageThemes, AnAnimalSkinWithoutATemplatePlacesNoAnimalAndLeavesTheSea) {
    GameSession g;
    StageManager& m = g.manager();
    m.deleteEnemy();
    m.crntEnemy.reset();
    // Index 7 has no template. Only the animal is asked for here, not the theme, so the sea keeps
    // the state the first stage gave it.
    m.setEnemy(7);
    g.step();
    EXPECT_EQ(m.Enemy->childCount(), 0u);
    EXPECT_TRUE(m.seaWaterObj->activeSelf());
    EXPECT_TRUE(g.log.contains("no enemy template for theme 7", LogLevel::Error));
}

TEST(StageCamera, TheAnimalViewTweensAndAnUntweenedReturnSnapsFirst) {
    GameSession g;
    StageManager& m = g.manager();
    Transform& cam = m.mainCam->transform();
    m.moveCamToAnimalPos(true);
    g.simulate(0.2);
    const float y = cam.localPosition().y;
    EXPECT_LT(y, StageManager::camInitPos);
    EXPECT_GT(y, StageManager::camAnimalPos);
    const float z = cam.localPosition().z;
    m.moveCamToInitPos(false);
    // The untweened return shows in two stages: the call itself finishes the running move at the
    // animal height, and the jump to the start height is there only after the next step.
    EXPECT_FLOAT_EQ(cam.localPosition().y, StageManager::camAnimalPos) << "the running move is completed first";
    g.step();
    EXPECT_FLOAT_EQ(cam.localPosition().y, StageManager::camInitPos);
    EXPECT_FLOAT_EQ(cam.localPosition().z, z) << "only the height changes";
    g.simulate(0.5);
    EXPECT_FLOAT_EQ(cam.localPosition().y, StageManager::camInitPos) << "nothing pulls it back down";
}

}  // namespace
}  // namespace tumble
