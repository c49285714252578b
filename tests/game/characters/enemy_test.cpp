// The animal below the stage, in the headless game: its patrol and turns on the virtual
// clock, the run and bite of an attack, the way back to the patrol, the shark's variant and
// the four animal templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/platform/vibration.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/characters/shark_ctrl.h"
#include "game/content/animal_animation.h"
#include "game/content/animal_builder.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;

/// Yaw in degrees, in (-180, 180].
float yawOf(const Transform& t) {
    // An angle of 270 becomes -90, so the two walking directions read as 90 and -90.
    float y = t.eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

/// The game's animal, with the patrol of a 3-unit half-width, placed at `x`.
EnemyCtrl& placedEnemy(GameSession& g, float x = 0) {
    EnemyCtrl& e = *g.manager().crntEnemy;
    // Replaces the animal's own bound, so the distances and times in the patrol tests rest on a
    // known 3. Only x is moved afterwards; height and depth stay as the session set them.
    e.turningPoint = 3;
    vec3 p = e.transform().position();
    e.transform().setPosition({x, p.y, p.z});
    return e;
}

// Climbs the parent chain starting with the object itself, so an object counts as being under
// itself. Running out of parents means false.
bool isUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

/// Number of blood effects alive under the effect container.
size_t bloodCount(GameSession& g) { return g.manager().Fx->childCount(); }

TEST(EnemyPatrol, WalksAtOneUnitASecondAndTurnsBackJustBeyondEachBound) {
    GameSession g;
    EnemyCtrl& e = placedEnemy(g);
    Transform& t = e.transform();
    EXPECT_NEAR(yawOf(t), 90, 0.01f) << "cloned facing +x";
    g.simulate(1.0);
    EXPECT_NEAR(t.position().x, 1.0f, 0.02f);
    // On to the bound: the first frame past +3 turns it.
    while (t.position().x <= 3) g.step();
    // The step that crossed +3 tested the position from before its move, so the direction is still
    // outward here and flips only on the next step.
    EXPECT_EQ(e.direction(), vec3(1, 0, 0)) << "the turn is tested before the move";
    g.step();
    const double turnedAt = g.session.world().time().time();
    EXPECT_EQ(e.direction(), vec3(-1, 0, 0));
    // Crossing and turning are separate frames of 1/60 unit each, so the overshoot stays within
    // two frames of walking.
    EXPECT_LT(t.position().x, 3 + 2.0f / 60);
    g.simulate(0.25);
    // Halfway through the turn the yaw must lie strictly between the two facings. The walking
    // direction has already flipped, so the body lags behind it.
    EXPECT_GT(yawOf(t), -89.0f) << "the body turns over half a second";
    EXPECT_LT(yawOf(t), 89.0f);
    g.simulate(0.3);
    EXPECT_NEAR(yawOf(t), -90, 0.5f);
    // Across to the other bound, about 6 s on, and back.
    while (e.direction().x < 0) g.step();
    // From +3 to -3 is 6 units at 1 unit a second; the tolerance covers the few frames of
    // overshoot at the ends.
    EXPECT_NEAR(g.session.world().time().time() - turnedAt, 6.0, 0.05);
    EXPECT_NEAR(t.position().x, -3, 2.0f / 60);
    g.simulate(0.6);
    EXPECT_NEAR(yawOf(t), 90, 0.5f);
}

// The bound comparison is strict: at exactly 3 the first step still walks outward, and the second,
// now starting past 3, turns.
TEST(EnemyPatrol, AnAnimalExactlyOnTheBoundKeepsWalkingOutward) {
    GameSession g;
    EnemyCtrl& e = placedEnemy(g, 3);
    g.step();
    EXPECT_EQ(e.direction(), vec3(1, 0, 0));
    EXPECT_GT(e.transform().position().x, 3);
    g.step();
    EXPECT_EQ(e.direction(), vec3(-1, 0, 0));
}

struct AttackCase {
    const char* what;
    float from, target, offset;
    float dir;     // the side it turns to
    // The target less the offset on the side it came from: target 4, direction 1 and offset 0.7
    // give 3.3.
    float stopX;   // where the run ends
    // The distance to the target, not to the stopping point, at 8 units a second: from 1 to -2 is
    // 3 / 8 = 0.375. A target at its own x therefore takes no time, though the stop is 0.7 away.
    float seconds; // how long the run takes
};

class EnemyAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(EnemyAttack, RunsToItsSideOfTheTargetBitesAndStandsThere) {
    const AttackCase& c = GetParam();
    GameSession g;
    EnemyCtrl& e = placedEnemy(g, c.from);
    e.attackPosOffset = c.offset;
    Animator& anim = *e.animator;
    e.attack({c.target, -3.8f, 0});
    EXPECT_FALSE(e.isWalking);
    EXPECT_TRUE(anim.getBool("run"));
    EXPECT_FALSE(anim.getBool("walk"));
    EXPECT_EQ(e.direction(), vec3(c.dir, 0, 0));
    g.simulate(c.seconds + 1.0 / 60);  // the frame that ends the run
    EXPECT_NEAR(e.transform().position().x, c.stopX, 1e-3f);
    // The run is awaited: the trigger comes on the first frame after it ends.
    while (!anim.isTriggerSet("attack") && anim.currentStateName() != "attack") g.step();
    g.step();
    EXPECT_EQ(anim.currentStateName(), "attack");
    // The two checks bracket the effect delay by 0.05 s on either side, so blood that comes early
    // or late fails.
    g.simulate(e.attackFxDelay - 0.05);
    EXPECT_EQ(bloodCount(g), 0u);
    EXPECT_TRUE(g.session.vibration().calls().empty());
    g.simulate(0.1);
    EXPECT_EQ(bloodCount(g), 1u);
    EXPECT_EQ(g.session.vibration().calls(), std::vector<int64_t>{600});
    const float x = e.transform().position().x;
    // Two seconds of patrol would shift the animal by about 2 units, so an unchanged x shows that
    // it stands still.
    g.simulate(2.0);
    EXPECT_FLOAT_EQ(e.transform().position().x, x) << "no patrol after the bite";
    EXPECT_EQ(bloodCount(g), 1u);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AttackCase. Failures then show the row's description.
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.what; }

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyAttack,
    ::testing::Values(AttackCase{"target at its own x counts as left", 0, 0, 0.7f, -1, 0.7f, 0},
                      AttackCase{"4 units right", 0, 4, 0.7f, 1, 3.3f, 0.5f},
                      AttackCase{"3 units left", 1, -2, 0.7f, -1, -1.3f, 0.375f},
                      AttackCase{"the animal's own offset", -2, 1, 1.0f, 1, 0.0f, 0.375f}));

TEST(EnemyAttack, BackToWalkStopsTheAttackAndWalksOnFromWhereItStands) {
    GameSession g;
    EnemyCtrl& e = placedEnemy(g, 0);
    e.attackPosOffset = 0.7f;
    e.attack({-2, -3.8f, 0});
    // The run to a target 2 units away lasts 2 / 8 = 0.25 s, so this interrupts it partway.
    g.simulate(0.1);
    e.backToWalk();

    EXPECT_TRUE(e.isWalking);
    EXPECT_TRUE(e.animator->getBool("walk"));
    EXPECT_FALSE(e.animator->getBool("run"));
    // Together with the 0.1 s above this passes the 0.25 s run, so x is read once plain walking
    // has resumed from the stop at -2 + 0.7 = -1.3.
    g.simulate(0.3);
    const float x = e.transform().position().x;
    EXPECT_LT(x, -1.3f + 0.01f) << "the run already begun went on to its end";
    g.simulate(1.0);
    EXPECT_NEAR(e.transform().position().x, x - 1.0f, 0.05f) << "walking on to the left";
    g.simulate(1.0);
    EXPECT_EQ(bloodCount(g), 0u) << "the stopped attack never bites";
    EXPECT_TRUE(g.session.vibration().calls().empty());
}

TEST(EnemyAttack, APresentedAnimalBitesNothing) {
    GameSession g;
    GameObject& shown = g.session.world().instantiate(*animalTemplates()[1], g.manager().Entity.get());
    EnemyCtrl& e = *shown.getComponent<EnemyCtrl>();
    e.setEnabled(false);
    e.animNewSkin();
    g.simulate(1.5);
    EXPECT_EQ(e.animator->currentStateName(), "walk") << "one attack, then back to its walk";
    // A character that was seized would leave the stage's hierarchy, so the check follows the
    // pelvis's parents rather than its position.
    Transform& pelvis = g.stage().player->mainPelvis->transform();
    EXPECT_TRUE(isUnder(pelvis.gameObject(), g.stage().gameObject())) << "the character stays on the stage";
}

// The shark differs in its fixed values, its snapping turn and its quieter end.
TEST(Shark, PatrolsToFixedBoundsSnapsRoundAndBitesWithoutVibrating) {
    GameSession g;
    static const TemplatePtr tpl = buildSharkTemplate(sharkLook());
    // Starts 0.1 short of the bound and facing +x, so the patrol reaches its turn within a few
    // frames.
    GameObject& obj = g.session.world().instantiate(*tpl, g.manager().Entity.get(), vec3(2.9f, 0, 0),
                                                    eulerDegrees(0, 90, 0));
    SharkCtrl& s = *obj.getComponent<SharkCtrl>();
    Animator& anim = *s.animator;
    EXPECT_EQ(anim.currentStateName(), "swim");
    EXPECT_TRUE(anim.getBool("swimming"));
    while (obj.transform().position().x <= 3) g.step();
    g.step();
    EXPECT_EQ(s.dir, vec3(-1, 0, 0));
    EXPECT_NEAR(yawOf(obj.transform()), -90, 0.01f) << "turned at once";

    // The shark has just turned left, so a target 2 units to its right forces a second turn.
    s.attack({obj.transform().position().x + 2, -3.8f, 0});
    EXPECT_FALSE(s.isSwimming);
    EXPECT_FALSE(anim.getBool("swimming"));
    EXPECT_EQ(s.dir, vec3(1, 0, 0)) << "turned back to the right, where the target is";
    EXPECT_NEAR(yawOf(obj.transform()), 90, 0.01f);
    const float target = obj.transform().position().x + 2 - 0.7f;
    // The run takes 2 / 8 = 0.25 s; the extra 0.05 s lets the attack state begin.
    g.simulate(0.25 + 0.05);
    EXPECT_NEAR(obj.transform().position().x, target, 1e-3f);
    EXPECT_EQ(anim.currentStateName(), "attack");
    // Counted from the attack call, there is no blood at 0.6 s and one effect at 0.7 s.
    g.simulate(0.3);
    EXPECT_EQ(bloodCount(g), 0u);
    g.simulate(0.1);
    EXPECT_EQ(bloodCount(g), 1u);
    EXPECT_TRUE(g.session.vibration().calls().empty()) << "the shark's bite does not vibrate";
    g.simulate(1.0);
    EXPECT_NEAR(obj.transform().position().x, target, 1e-3f);
    // It stands about 1.3 units past where it turned, so beyond 3, and the first swimming step
    // must reverse it.
    s.backToSwim();
    EXPECT_TRUE(anim.getBool("swimming"));
    g.step();
    EXPECT_EQ(s.dir, vec3(-1, 0, 0)) << "beyond the bound, it turns back at once";
    g.simulate(0.5);
    EXPECT_NEAR(obj.transform().position().x, target - 0.5f, 0.03f);
}

TEST(AnimalTemplates, FourAnimalsEachWithItsControllerMouthAndReach) {
    World world;
    const auto& templates = animalTemplates();
    ASSERT_EQ(templates.size(), 4u);
    std::set<std::string> names;
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(i);
        // At the origin and facing +x, the mouth's world x is its reach and can be compared
        // directly with the attack offset.
        GameObject& a = world.instantiate(*templates[i], nullptr, vec3(0), eulerDegrees(0, 90, 0));
        names.insert(a.name());
        EnemyCtrl* e = a.getComponent<EnemyCtrl>();
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->animator);
        EXPECT_EQ(e->animator->currentStateName(), "walk");
        EXPECT_TRUE(e->animator->getBool("walk"));
        const auto& states = e->animator->controller()->states();
        auto attack = std::find_if(states.begin(), states.end(), [](const auto& s) { return s.name == "attack"; });
        ASSERT_NE(attack, states.end());
        // Exactly one event, since each one sends its message and a second would bite again in the
        // same attack.
        ASSERT_EQ(attack->clip->events().size(), 1u);
        EXPECT_EQ(attack->clip->events()[0].message, kBiteMessage);
        ASSERT_TRUE(e->mouthTrn);
        // At the end of the run the mouth is over the spot.
        EXPECT_NEAR(e->mouthTrn->transform().position().x, e->attackPosOffset, 0.01f);
        // The sum is how far out the mouth gets at the turn: a reach of 0.7 needs a turning point
        // below 2.65.
        EXPECT_LT(e->turningPoint + e->attackPosOffset, 3.35f) << "the head stays inside the room";
    }
    // The set drops duplicates, so four entries prove that the names differ.
    EXPECT_EQ(names.size(), 4u);
}

}  // namespace
}  // namespace tumble
