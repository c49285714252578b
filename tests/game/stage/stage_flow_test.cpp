// The core loop end to end, headless, with the shipped stages and a fresh store: load,
// arrange by pointer, release, clear or fail, and what each leaves in the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/preferences.h"
#include "engine/platform/vibration.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/mechanics/tutorial_move_to.h"
#include "game/services/ad_manager.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_solution.h"
#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

using test::GameSession;
using test::shippedCatalog;

using test::runUntil;

// Plays attempts from load to verdict in a headless session, sending input and advancing frames
// before reading what came of it. Each GameSession opens a stage from the shared catalogue; a run
// then begins with a tap at the point computed here, 0.3 units above _Start, or with a direct
// startStage call, which needs no pointer. A stored solution is placed before that start. A
// restart or an advance replaces the stage object, so tests ask g.stage() again afterwards and
// keep a Ref where they need to see that the old one has gone.
vec3 gatePoint(GameSession& g) { return g.stageObject("_Start").transform().position() + vec3(0, 0.3f, 0); }

// The default session passes -1 as its start stage, so number 0 comes from the empty store. Stage
// numbers count from 0 and the label from 1: number 0 reads "STAGE 1".
TEST(StageFlow, AFreshInstallOpensStageOneWithTheBalloonAndTheTapHint) {
    GameSession g;
    EXPECT_EQ(g.manager().crntStageID, 0);
    EXPECT_EQ(g.manager().stageNumText->text(), "STAGE 1");
    EXPECT_EQ(g.stage().gameObject().name(), shippedCatalog().loaded[0]);
    ASSERT_TRUE(g.stage().player);
    EXPECT_TRUE(g.stage().player->fukidashi->activeSelf());
    GameObject* hint = g.session.world().find("Stage/tutorial");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->getComponentInChildren<TutorialMoveTo>(true)) << "stage 0 shows the tap hint, not the drag guide";
    EXPECT_TRUE(g.manager().isMovable);
}

TEST(StageFlow, ADragMovesTheBaseAndATapOnTheGateStartsTheRun) {
    GameSession g;
    GameObject& base = g.stageObject("platforms/base");
    const vec3 before = base.transform().position();
    // The drag is diagonal on purpose: 1 unit left and 0.5 up. The x must follow the finger,
    // within 0.02 for the trip through screen coordinates, while the 0.5 of height must be
    // dropped.
    g.drag(before, before + vec3(-1.0f, 0.5f, 0));
    const vec3 after = base.transform().position();
    EXPECT_NEAR(after.x, before.x - 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(after.y, before.y) << "a horizontal base keeps its height";
    EXPECT_FALSE(g.stage().IsDragging());

    g.tap(gatePoint(g));
    EXPECT_TRUE(g.stage().inGame);
    EXPECT_FALSE(g.manager().isMovable);
    EXPECT_TRUE(g.stage().player->inRagdollMode());
    // The whole call list is compared, so the start must add exactly one vibration of 10 and the
    // drag before it must have added none.
    EXPECT_EQ(g.session.vibration().calls(), std::vector<int64_t>{10});
    g.step();
    EXPECT_FALSE(g.session.world().find("Stage/tutorial")) << "the hint goes when the run starts";
    EXPECT_FALSE(g.manager().skinBtn->gameObject().activeSelf());
}

// A player taps the cannon anywhere on it: the breech end as well as the mouth, on a plain
// and on a mirrored cannon stage.
TEST(StageFlow, ATapOnTheCannonsBreechFiresIt) {
    const std::vector<std::string>& names = StageManager::nameList();
    for (const char* name : {"s_easy_stage2", "stage135"}) {
        SCOPED_TRACE(name);
        // Looking the stage up by name keeps the test valid when the play order changes; only a
        // renamed or removed stage stops it.
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end());
        GameSession g(static_cast<int>(at - names.begin()));
        // The index was counted in the name list but is used on the loaded templates. If the two
        // orders ever differ, this stops the case before it taps the wrong stage.
        ASSERT_EQ(g.stage().gameObject().name(), name);
        g.tap(g.stageObject("_Start/cannon/barrel/breech").transform().position());
        EXPECT_TRUE(g.stage().inGame);
    }
}

TEST(StageFlow, PressAndReleaseInOneFramePickAndDropTheBase) {
    GameSession g;
    // A Ref can still be asked about the hint after it is destroyed, where a plain pointer would
    // dangle.
    Ref<GameObject> firstHint = g.session.world().find("Stage/tutorial")->ref();
    vec2 p = g.screenOf(g.stageObject("platforms/base").transform().position());
    // Both events are queued before a single step, so one frame has to handle the pick and the
    // drop. The tap helper puts a frame between them and would not cover this.
    g.session.pointer().press(p);
    g.session.pointer().release(p);
    g.step();
    EXPECT_FALSE(g.stage().IsDragging());
    EXPECT_TRUE(!firstHint || firstHint->isDestroyed())
        << "the drop was reported: stage 0 replaces its hint on every release";
    // The replacement hint is looked for one frame later, so the old one has had time to leave the
    // world and cannot be found in its place.
    g.step();
    EXPECT_TRUE(g.session.world().find("Stage/tutorial"));
}

TEST(StageFlow, ADragBegunBeforeTheStartGoesOnAfterItButNoNewPickIsMade) {
    GameSession g;
    GameObject& base = g.stageObject("platforms/base");
    vec3 start = base.transform().position();
    vec2 a = g.screenOf(start);
    g.session.pointer().press(a);
    g.step();
    // The start is called directly because the only pointer is still holding the base; a tap on
    // the gate would have to let go of it first.
    g.manager().startStage();
    g.session.pointer().moveTo(g.screenOf(start + vec3(-0.8f, 0, 0)));
    g.step();
    EXPECT_NEAR(base.transform().position().x, start.x - 0.8f, 0.02f);
    g.session.pointer().release(g.screenOf(start + vec3(-0.8f, 0, 0)));
    g.step();
    // The position is read again after the release, so the second drag begins on the base where it
    // now stands. Were it aimed at the old place, it could miss the base and the check would pass
    // for the wrong reason.
    vec3 left = base.transform().position();
    g.drag(left, left + vec3(1.0f, 0, 0));
    EXPECT_FLOAT_EQ(base.transform().position().x, left.x) << "once running, bases cannot be picked";
}

TEST(StageFlow, TheStoredSolutionClearsAndTheClearPanelPaysAndAdvances) {
    GameSession g;
    const StageDef& def = shippedCatalog().defs[0];
    // applyStageSolution returns an error text, and an empty one means that the placement was
    // applied. It runs before the tap so that the character meets the solved layout from the first
    // frame.
    ASSERT_EQ(applyStageSolution(def, g.stage().gameObject()), "");
    g.tap(gatePoint(g));
    // The wait ends on any verdict, not just on a clear. A failed run is therefore reported at
    // once by the next check instead of using up the 20 s, which are 1200 frames.
    ASSERT_TRUE(runUntil(g, 20, [&] { return g.stage().verdict() != StageVerdict::Pending; }));
    EXPECT_EQ(g.stage().verdict(), StageVerdict::Cleared);
    EXPECT_FALSE(g.manager().midWall->activeSelf()) << "the walk to the door hides the mid wall";

    ASSERT_TRUE(runUntil(g, 3, [&] { return g.manager().excellentPanel->activeSelf(); }));
    // The banner alone pays nothing: the balance is still 0 here and becomes 100 by the time the
    // clear panel is open.
    EXPECT_EQ(SkinManager::Instance->coinNum, 0);
    ASSERT_TRUE(runUntil(g, 3.2, [&] { return g.manager().clearPanel->activeSelf(); }));
    EXPECT_FALSE(g.manager().excellentPanel->activeSelf());
    EXPECT_EQ(SkinManager::Instance->coinNum, 100);
    EXPECT_EQ(g.session.prefs().getInt("COIN_NUM", -1), 100) << "saved before the count-up";
    // The wallet and the store already hold 100 while the label still shows 0. The count-up is
    // display only, so quitting during it loses no coins.
    EXPECT_EQ(g.manager().coinText->text(), "0");
    EXPECT_EQ(AdManager::Instance->interstitialChecks(), 1);
    g.simulate(1.0);
    EXPECT_EQ(g.manager().coinText->text(), "0") << "the count waits 1.8 s";
    // 1.0 s and then 1.4 s make 2.4 s since the panel opened: past the 1.8 s wait, with 0.6 s for
    // the count to reach 100.
    g.simulate(1.4);
    EXPECT_EQ(g.manager().coinText->text(), "100");
    EXPECT_FALSE(g.manager().coinFxContainer->activeSelf());

    // Clearing does not store progress by itself. The key appears with the click on continue, and
    // it is read before the next frame, so the click handler must write it directly.
    EXPECT_FALSE(g.session.prefs().hasKey("STAGE_CURRNET"));
    g.manager().continueBtn->click();
    EXPECT_EQ(g.session.prefs().getInt("STAGE_CURRNET", -1), 1);
    g.step();
    EXPECT_FALSE(g.manager().clearPanel->activeSelf());
    EXPECT_EQ(g.manager().stageNumText->text(), "STAGE 2");
    EXPECT_EQ(g.stage().gameObject().name(), shippedCatalog().loaded.at(g.manager().getLoadStageID(1)));
}

TEST(StageFlow, TheClearPanelShowsTheSkinButtonWhichAdvancesAndOpensTheSkinScreen) {
    GameSession g;
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[0], g.stage().gameObject()), "");
    g.tap(gatePoint(g));
    g.step();
    EXPECT_FALSE(g.manager().skinBtn->gameObject().activeSelf()) << "hidden during the run";
    // The 30 s limit covers the run as well as the banner and the pause before the panel.
    ASSERT_TRUE(runUntil(g, 30, [&] { return g.manager().clearPanel->activeSelf(); }));
    EXPECT_TRUE(g.manager().skinBtn->gameObject().activeSelf());

    // While the clear panel is open this button does two jobs: it advances to the next stage, as
    // continue does, and opens the skin screen over it.
    g.manager().skinBtn->click();
    g.step();
    EXPECT_FALSE(g.manager().clearPanel->activeSelf());
    EXPECT_EQ(g.manager().stageNumText->text(), "STAGE 2");
    EXPECT_TRUE(SkinManager::Instance->skinPanel->gameObject().activeSelf());
}

TEST(StageFlow, UntouchedTheCharacterFallsTheScreenFadesAndTheSameStageReturns) {
    GameSession g;
    Ref<GameObject> first = g.stage().gameObject().ref();
    g.tap(gatePoint(g));
    ASSERT_TRUE(runUntil(g, 10, [&] { return g.manager().isDroppedIntoSea; }));
    EXPECT_FALSE(g.manager().restartBtn->interactable()) << "no restart while the fade runs";
    ui::CanvasGroup& fade = *g.manager().fadePanel;
    // The two steps straddle the two-second wait: at 1.9 s the panel is still off, and at 2.1 s it
    // is on and blocks touches.
    g.simulate(1.9);
    EXPECT_FALSE(fade.gameObject().activeSelf()) << "two seconds before the fade";
    g.simulate(0.2);
    EXPECT_TRUE(fade.gameObject().activeSelf());
    EXPECT_TRUE(fade.blocksRaycasts());
    EXPECT_FALSE(g.manager().restartBtn->interactable());
    // This brings the time to 2.1 s plus one fade, about 0.1 s after the panel turned opaque. The
    // swap of stages belongs in that moment, when the player cannot see it.
    g.simulate(g.manager().fadeTime);
    EXPECT_FALSE(first) << "the attempt's stage is gone";
    EXPECT_NE(g.session.stage(), nullptr) << "and the same stage stands anew";
    EXPECT_EQ(g.manager().crntStageID, 0);
    EXPECT_TRUE(g.manager().restartBtn->interactable());
    EXPECT_EQ(AdManager::Instance->interstitialChecks(), 1) << "checked behind the opaque panel";
    // The second fade uncovers the new stage. The extra 0.1 s lets it finish before the panel is
    // expected to be off.
    g.simulate(g.manager().fadeTime + 0.1);
    EXPECT_FALSE(fade.gameObject().activeSelf());
    EXPECT_FALSE(g.session.prefs().hasKey("STAGE_CURRNET"));
}

TEST(StageFlow, AFailedEndSinksThePlatformsAndTheCharacterDrops) {
    GameSession g;
    GameObject& base = g.stageObject("platforms/base");
    Ref<GameObject> baseRef = base.ref();
    const float y0 = base.transform().position().y;
    auto* goalLook = g.stageObject("_Goal/platform").getComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(goalLook);
    g.tap(gatePoint(g));
    // Ending the run straight after the tap judges the character while it is still near the start,
    // outside the goal, so the verdict is a miss without waiting for a fall.
    g.manager().endStage();
    EXPECT_EQ(g.stage().verdict(), StageVerdict::Failed);
    EXPECT_TRUE(g.log.contains("removePlatforms called"));
    EXPECT_FALSE(g.manager().restartBtn->interactable());
    // No frame has passed since endStage, so the colliders must be switched off within that call;
    // the platforms stop carrying the character before they visibly sink.
    for (Collider* c : base.getComponentsInChildren<Collider>()) EXPECT_FALSE(c->enabled());
    // 0.25 s is midway through the half-second sinking, so the base must still exist, lower and
    // partly faded. The next 0.35 s bring the total to 0.6 s, when it must be gone.
    g.simulate(0.25);
    ASSERT_TRUE(baseRef);
    EXPECT_LT(base.transform().position().y, y0 - 0.1f);
    EXPECT_LT(goalLook->material().color().a, 0.9f) << "the goal platform fades as it sinks";
    g.simulate(0.35);
    // From here base and goalLook refer to destroyed objects, so the checks go through the Ref and
    // a new lookup by path.
    EXPECT_FALSE(baseRef) << "gone after half a second";
    EXPECT_FALSE(g.stage().gameObject().find("_Goal/platform"));
    EXPECT_TRUE(runUntil(g, 5, [&] { return g.manager().isDroppedIntoSea; }));
}

TEST(StageFlow, TheClockEndsTheRunOnTheFirstFrameOverTheLimit) {
    GameSession g;
    // At 60 frames a second, 0.51 s falls between two frames: frame 30 ends at 0.50 s, still
    // within the limit, and frame 31 at about 0.517 s, the first one over it.
    g.stage().forceQuitTime = 0.51f;
    g.manager().startStage();
    g.step(30);
    EXPECT_FALSE(g.log.contains("時間切れ！", LogLevel::Error));
    g.step();
    EXPECT_TRUE(g.log.contains("時間切れ！0.51秒", LogLevel::Error));
    EXPECT_FALSE(g.stage().inGame);
}

TEST(StageFlow, TheGoalTestReachesJustPastTheGoalArea) {
    GameSession g;
    GameObject& area = g.stageObject("_Goal/area");
    BoxCollider& box = *area.getComponent<BoxCollider>();
    // The centre of the box's top face is found in the collider's own space and then transformed,
    // so the area's position and scale are included. The heights in the cases are added to it in
    // world units.
    vec3 top = area.transform().transformPoint(box.center() + vec3(0, box.size().y / 2, 0));
    Rigidbody& pelvis = *g.stage().player->mainPelvis;
    g.stage().player->setRagdoll(true);
    // A kinematic pelvis stays where each case puts it, with no gravity or joints pulling it away.
    pelvis.setKinematic(true);
    // The cases bracket the margin above the area: 0.05 over the top still counts as in the goal
    // and 0.15 no longer does.
    const std::pair<float, bool> cases[] = {{-0.2f, true}, {0.05f, true}, {0.15f, false}};
    for (auto [above, inGoal] : cases) {
        pelvis.transform().setPosition(top + vec3(0, above, 0));
        EXPECT_EQ(g.stage().checkGoal(), inGoal) << above << " above the goal area";
    }
}

TEST(StageFlow, TheRestartButtonWhileTheBannerShowsStillOpensTheClearPanel) {
    GameSession g;
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[0], g.stage().gameObject()), "");
    g.tap(gatePoint(g));
    ASSERT_TRUE(runUntil(g, 25, [&] { return g.manager().excellentPanel->activeSelf(); }));
    // The restart replaces the stage while the clear sequence is still waiting to open its panel.
    // That sequence must outlive the old stage: the panel opens and pays its 100 once, although
    // the new attempt is Pending.
    g.manager().restartBtn->click();
    g.step();
    EXPECT_EQ(g.stage().verdict(), StageVerdict::Pending) << "a fresh attempt";
    ASSERT_TRUE(runUntil(g, 3.2, [&] { return g.manager().clearPanel->activeSelf(); }));
    EXPECT_EQ(SkinManager::Instance->coinNum, 100);
}

}  // namespace
}  // namespace tumble

namespace tumble {
namespace {

TEST(StageMirror, AMirroredStageFlipsItsStartGoalAndPlatforms) {
    const auto& defs = shippedCatalog().defs;
    // The first mirrored definition is used, whichever it is, and its position in the catalogue
    // serves as the start stage.
    auto it = std::find_if(defs.begin(), defs.end(), [](const StageDef& d) { return d.reverse; });
    ASSERT_NE(it, defs.end()) << "the catalogue has a mirrored stage";
    GameSession g(static_cast<int>(it - defs.begin()));
    EXPECT_TRUE(g.stage().IsReversed());
    EXPECT_FLOAT_EQ(g.stageObject("_Start").transform().localPosition().x, -it->start.position.x);
    EXPECT_FLOAT_EQ(g.stageObject("_Goal").transform().localPosition().x, -it->goal.position.x);
    // The start and the goal are mirrored by negating their x position, but the platforms by a
    // negative x scale on their parent, which flips everything below it.
    EXPECT_LT(g.stage().platforms->transform().localScale().x, 0);
    EXPECT_FALSE(g.log.contains("no receiver", LogLevel::Error)) << "every platform answers the mirror message";
}

TEST(StageWalk, TheClearedCharacterSlidesToTheDoorInHalfASecondThenTurnsToIt) {
    GameSession g;
    ASSERT_EQ(applyStageSolution(shippedCatalog().defs[0], g.stage().gameObject()), "");
    g.manager().startStage();
    ASSERT_TRUE(runUntil(g, 20, [&] { return g.stage().verdict() == StageVerdict::Cleared; }));
    PlayerObjCtrl& p = *g.stage().player;
    const float doorX = g.stageObject("_Goal/door").transform().position().x;
    const float dist = doorX - p.transform().position().x;
    // The yaw follows the side on which the door lies: a door to the left, with a negative
    // distance, gives 270 degrees, and one to the right gives 90.
    const float facing = dist < 0 ? 270.0f : 90.0f;
    // Adding 360 before fmod brings a negative yaw into range: -90 becomes 270, which can be
    // compared with the expected facing.
    EXPECT_NEAR(std::fmod(p.outerRB->transform().eulerAngles().y + 360.0f, 360.0f), facing, 1.0f);
    g.simulate(0.5);
    EXPECT_NEAR(p.transform().position().x, doorX, 0.02f);
    g.step();
    EXPECT_NEAR(std::fmod(p.outerRB->transform().eulerAngles().y + 360.0f, 360.0f), 0.0f, 1.0f) << "faces the door";
}

}  // namespace
}  // namespace tumble

namespace tumble {
namespace {

TEST(StageFlow, ACharacterThatNeverReachesTheSeaStillGetsItsRestart) {
    GameSession g;
    g.manager().startStage();
    // Caught in mid-air, as on a post that does not sink.
    for (auto& rb : g.stage().player->allRigidbody) rb->setKinematic(true);
    // With every body kinematic the character cannot fall, so the sea never reports it and the
    // restart has to come from a time limit instead.
    g.manager().endStage();
    ASSERT_EQ(g.stage().verdict(), StageVerdict::Failed);
    Ref<GameObject> first = g.stage().gameObject().ref();
    g.simulate(3.5);
    EXPECT_TRUE(first) << "it waits for the fall first";
    EXPECT_FALSE(g.manager().restartBtn->interactable());
    // Together with the 3.5 s above this is 4.5 s plus one fade after the failure. By then the
    // stage must have been replaced and the button enabled again.
    g.simulate(1.0 + g.manager().fadeTime);
    EXPECT_FALSE(first);
    EXPECT_EQ(g.stage().verdict(), StageVerdict::Pending);
    EXPECT_TRUE(g.manager().restartBtn->interactable());
    EXPECT_TRUE(g.log.contains("did not reach the sea"));
}

}  // namespace
}  // namespace tumble
