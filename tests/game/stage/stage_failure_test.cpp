// A missed attempt end to end with the animal below, and taps that come after the release.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/vibration.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/content/animal_look.h"
#include "game/skins/skin_manager.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;
using test::shippedCatalog;

using test::runUntil;

// The parameter is the index of the animal skin.
class StageFailure : public ::testing::TestWithParam<int> {};

TEST_P(StageFailure, TheAnimalRunsBitesCarriesTheCharacterOffAndPatrolsTheRebuiltStage) {
    GameSession g;
    StageManager& m = g.manager();
    // The animal skin chooses the animal, now and at the restart.
    SkinManager::Instance->crntAnimalSkinID = GetParam();
    // The session has already placed an animal when it loaded, so that one is removed before the
    // look and the animal of the chosen skin are set.
    m.deleteEnemy();
    m.setVisualPattern(GetParam());
    m.setEnemy(GetParam());
    g.step();
    // A Ref turns false once its object is destroyed, which is how the rebuild is noticed further
    // down. The pelvis below is a plain reference into the present stage and must not be used
    // after that point.
    Ref<EnemyCtrl> first = m.crntEnemy;
    ASSERT_TRUE(first);
    Rigidbody& pelvis = *g.stage().player->mainPelvis;
    // Released without the stored solution, so the attempt misses and the character falls.
    m.startStage();
    ASSERT_TRUE(runUntil(g, 12, [&] { return m.isDroppedIntoSea; }));
    // Noted at the moment of the drop, because the pelvis goes on moving until the bite.
    const float dropX = pelvis.transform().position().x;
    EXPECT_FALSE(first->isWalking) << "sent to the spot";

    Transform& mouth = first->mouthTrn->transform();
    ASSERT_TRUE(runUntil(g, 1.5, [&] { return pelvis.transform().parent() == &mouth; })) << "the bite takes the pelvis";
    EXPECT_NEAR(mouth.position().x, dropX, 0.35f) << "the bite meets the character where it fell";
    // While kinematic, the pelvis is not moved by the simulation and can follow the mouth it is
    // parented to.
    EXPECT_TRUE(pelvis.isKinematic());
    for (int i = 0; i < 20; ++i) {
        g.step();
        ASSERT_LT(glm::distance(pelvis.transform().position(), mouth.position()), 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(m.Fx->childCount(), 1u) << "one blood effect";
    // The calls are compared in order, 10 and then 600. The count is checked again after the
    // rebuild, which must add none.
    EXPECT_EQ(g.session.vibration().calls(), (std::vector<int64_t>{10, 600}));

    ASSERT_TRUE(runUntil(g, 3, [&] { return !first; })) << "the fade rebuilds the stage with a fresh animal";
    EXPECT_EQ(m.Enemy->childCount(), 1u);
    ASSERT_TRUE(m.crntEnemy);
    EnemyCtrl& fresh = *m.crntEnemy;
    EXPECT_TRUE(fresh.isWalking);
    EXPECT_EQ(fresh.animator->currentStateName(), "walk");
    const float x = fresh.transform().position().x;
    g.simulate(1.0);
    // The distance is taken without its sign, as the new animal may set off either way. It covers
    // about one unit in a second.
    EXPECT_NEAR(std::abs(fresh.transform().position().x - x), 1.0f, 0.05f) << "it patrols again";
    EXPECT_EQ(g.session.vibration().calls().size(), 2u);
    EXPECT_EQ(fresh.gameObject().name(), animalLooks()[GetParam()].name) << "the same animal again";
}

INSTANTIATE_TEST_SUITE_P(EachAnimal, StageFailure, ::testing::Values(0, 1, 2, 3));

enum class Target { Start, Character };
// Run is a tap while the attempt is still undecided, Walk one after the stage is cleared and the
// character is heading for the door.
enum class Moment { Run, Walk };

struct TapCase {
    const char* what;
    bool cannon;
    Target target;
    Moment moment;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

// Index of the first stage with or without a cannon. The catalogue must hold both kinds: with no
// match the result is the length of the list, one past its last index.
int stageIndex(bool cannon) {
    const auto& defs = shippedCatalog().defs;
    auto it = std::find_if(defs.begin(), defs.end(), [&](const StageDef& d) { return d.isCannon == cannon; });
    return static_cast<int>(it - defs.begin());
}

// The character moves, so the point has to be asked for right before the tap. For the gate it lies
// 0.3 above the origin of the start object.
vec3 targetPoint(GameSession& g, const TapCase& c) {
    if (c.target == Target::Character) return g.stage().player->mainPelvis->transform().position();
    if (c.cannon) return g.stageObject("_Start/cannon").transform().position();
    return g.stageObject("_Start").transform().position() + vec3(0, 0.3f, 0);
}

class TapAfterTheStart : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapAfterTheStart, ChangesNothing) {
    const TapCase& c = GetParam();
    const int stage = stageIndex(c.cannon);
    if (c.moment == Moment::Run) {
        // The same attempt twice, once with a tap 0.3 s in: the tap must leave no trace.
        // (One game at a time: the managers are singletons.)
        auto play = [&](bool tap) {
            // The session ends with the lambda, so the position and the vibration calls are
            // returned as copies.
            GameSession g(stage);
            g.manager().startStage();
            g.simulate(0.3);
            if (tap) g.tap(targetPoint(g, c));
            else g.step(2);
            g.simulate(1.5);
            return std::make_pair(g.stage().player->mainPelvis->transform().position(), g.session.vibration().calls());
        };
        // The first declarator is finished before the second begins, so the plain game is gone by
        // the time the tapped one starts.
        const auto plain = play(false), tapped = play(true);
        EXPECT_EQ(tapped.first, plain.first) << "the character flies on as it would have";
        EXPECT_EQ(tapped.second, plain.second) << "the gate is not opened again";
        return;
    }
    GameSession g(stage);
    // This half needs a cleared stage, so the stored solution is put in place before the release.
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[stage], g.stage().gameObject()), "");
    g.manager().startStage();
    ASSERT_TRUE(runUntil(g, 25, [&] { return g.stage().verdict() == StageVerdict::Cleared; }));
    // Ten frames into the walk, so that the tap meets a character already on its way.
    g.step(10);
    g.tap(targetPoint(g, c));
    EXPECT_FALSE(g.stage().player->inRagdollMode()) << "still walking to the door";
    ASSERT_TRUE(runUntil(g, 8, [&] { return g.manager().clearPanel->activeSelf(); }));
    // One clear is worth 100 coins; a tap that caused a second reward would show here.
    EXPECT_EQ(SkinManager::Instance->coinNum, 100);
    EXPECT_FALSE(g.manager().isDroppedIntoSea);
    // Waits on after the panel has opened, so that a miss reported late would still be caught.
    g.simulate(2.5);
    EXPECT_TRUE(g.manager().clearPanel->activeSelf()) << "no miss closes the clear panel";
}

// Stages with a cannon are tapped on the cannon only; a tap on the character is tried on the stage
// with a gate, once for each moment.
INSTANTIATE_TEST_SUITE_P(Table, TapAfterTheStart,
                         ::testing::Values(TapCase{"gate during the run", false, Target::Start, Moment::Run},
                                           TapCase{"character during the run", false, Target::Character, Moment::Run},
                                           TapCase{"cannon during the flight", true, Target::Start, Moment::Run},
                                           TapCase{"gate during the walk", false, Target::Start, Moment::Walk},
                                           TapCase{"character during the walk", false, Target::Character, Moment::Walk},
                                           TapCase{"cannon during the walk", true, Target::Start, Moment::Walk}));

}  // namespace
}  // namespace tumble
