/*
 * Keeps the current stage number and turns it into a playable stage: a clone of a catalogue
 * template, with an enemy, the character and, early on, a tutorial hint. Each change of stage runs
 * in the same order: unload the old content, move the number if it changes, then load, because
 * loading reads the number and removes nothing itself. Waking restores the number and clears the
 * containers, and starting wires the buttons and does the first load. The number passes through a
 * clamp or a bounded step before it is used as an index.
 */
#include "game/stage/stage_manager.h"

#include <cassert>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/rx/rx.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/mechanics/tutorial_move_to.h"
#include "game/services/ad_manager.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager_link.h"
#include "game/stage/stage_number.h"

namespace tumble {

namespace {

// The spelling is part of the saved data: with a corrected key, existing progress would no longer
// be found and reading would fall back to 0.
constexpr const char* kStageKey = "STAGE_CURRNET";

void clearChildren(const Ref<GameObject>& container) {
    if (GameObject* c = container.get()) c->world().destroyChildren(*c);
}

void subscribeClick(const Ref<ui::Button>& button, Component& owner, std::function<void()> fn) {
    if (ui::Button* b = button.get()) b->onClick().subscribe([fn = std::move(fn)](rx::Unit) { fn(); }).addTo(owner);
}

}  // namespace

// Static, so it also works while no manager is alive; a manager whose mainCam is empty falls
// through to the world's main camera as well.
Camera* StageManager::playCamera(const World& world) {
    if (StageManager* m = Instance.get())
        if (Camera* cam = m->mainCam.get()) return cam;
    return Camera::main(world);
}

// Without a preferences service the number lives only in crntStageID and lasts as long as this
// manager.
void StageManager::saveStageNumber() {
    if (Preferences* prefs = world().service<Preferences>()) {
        prefs->setInt(kStageKey, crntStageID);
        prefs->save();
    }
}

int StageManager::readStageNumber(const Preferences& prefs) {
    const int stored = prefs.getInt(kStageKey, 0);
    const int id = clampStageID(stored);
    // A damaged or hand-edited store must not index before the catalogue or wrap on advancing.
    if (id != stored)
        world().log().error("stored stage number " + std::to_string(stored) + " (" + kStageKey +
                            ") lies outside 0.." + std::to_string(kLastStageID) + "; playing stage number " +
                            std::to_string(id) + " instead");
    return id;
}

void StageManager::awake() {
    // A second manager leaves at once: carrying on would unload the live one's stage.
    if (!claimInstance(*this)) return;
    // Only a root object is marked to survive scene loads here; a manager placed under a parent
    // depends on that parent.
    if (!gameObject().parent()) world().dontDestroyOnLoad(gameObject());
    // The handler looks the panel up only when the reference is empty after "Main" has loaded, so
    // a panel that is still set is kept.
    sceneHook_ = world().sceneLoaded().connect([this](const std::string& name) {
        if (name == "Main" && !clearPanel) {
            if (GameObject* found = world().find("Canvas/ClearPanel")) clearPanel = found->ref();
        }
    });
    if (!world().service<StageLink>()) world().addService<StageLink>(std::make_unique<StageManagerLink>());
    if (Preferences* prefs = world().service<Preferences>()) crntStageID = readStageNumber(*prefs);
    // Comes after the stored number so that the override wins. Nothing is saved here, but the
    // first later step saves the number reached from the override.
    if (startStageOverride >= 0) crntStageID = clampStageID(startStageOverride);
    unloadStage();
}

void StageManager::onDestroy() {
    // The hook is still 0 on an instance that left awake early, so there is nothing to disconnect.
    if (sceneHook_) world().sceneLoaded().disconnect(sceneHook_);
}

void StageManager::start() {
    if (Instance.get() != this) return;
    subscribeClick(restartBtn, *this, [this] { restartStage(true, false); });
    subscribeClick(skinBtn, *this, [this] {
        // With the clear panel up the stage is already won, so the next one is loaded before the
        // skin screen opens.
        if (clearPanel && clearPanel->activeSelf()) gotoNextStage();
        if (SkinManager::Instance) SkinManager::Instance->showSkinPanel();
    });
    subscribeClick(DebNextBtn, *this, [this] { DebugBtn("next"); });
    subscribeClick(DebPrevBtn, *this, [this] { DebugBtn("prev"); });
    subscribeClick(DebNext10Btn, *this, [this] { DebugBtn("next10"); });
    subscribeClick(DebPrev10Btn, *this, [this] { DebugBtn("prev10"); });
    // The skin manager placed an enemy while it woke; the first load places the one the
    // stage keeps, so the earlier one goes first.
    deleteEnemy();
    loadStage(false);
    setCameraSize();
}

void StageManager::unloadStage() {
    cancelInvoke(kStuckFallCheck);
    clearChildren(Stage);
    deleteUIEffect();
    deleteEnemy();
    // Emptying the reference matters when the next load fails: code that tests crntStage then
    // skips its step instead of using the old stage.
    crntStage.reset();
}

// Precondition: the previous stage and enemy have been removed. The enemy and theme are set before
// the catalogue is checked, so they are in place even when this returns false.
bool StageManager::loadStage(bool fromTitle) {
    if (AdManager::Instance) {
        AdManager::Instance->HideBanner();
        AdManager::Instance->HideRectangle();
    }
    if (midWall) midWall->setActive(true);
    int animalSkin = SkinManager::Instance ? SkinManager::Instance->crntAnimalSkinID : -1;
    setVisualPattern(animalSkin);
    setEnemy(animalSkin);
    if (restartBtn) restartBtn->setInteractable(true);
    if (stageList.empty() || !Stage) {
        world().log().error("no stage to load: the catalogue is empty (is assets/stages/ there?)");
        return false;
    }
    int index = getLoadStageID(crntStageID);
    if (stageNumText) stageNumText->setText("STAGE " + std::to_string(crntStageID + 1));
    GameObject& clone = world().instantiate(*stageList[index], Stage.get());
    StageCtrl* ctrl = clone.getComponent<StageCtrl>();
    if (!ctrl) {
        world().log().error("stage '" + clone.name() + "' has no stage controller; it cannot be played");
        world().destroy(clone);
        return false;
    }
    crntStage = ctrl->refAs<StageCtrl>();
    createPlayerToStage();
    // Coming from the title, the hints are left out and isMovable keeps its earlier value.
    if (!fromTitle) {
        showFukidashi();
        isMovable = true;
    }
    if (skinBtn) skinBtn->gameObject().setActive(true);
    if (skinBtnBadge) skinBtnBadge->setActive(SkinManager::Instance && SkinManager::Instance->checkGachaBadge());
    return true;
}

int StageManager::getLoadStageID(int stageID) const {
    assert(stageID >= 0 && "stage numbers are kept within 0..kLastStageID");
    const int L = loopStageID;
    const int N = static_cast<int>(stageList.size());
    // A catalogue too short to have a repeating part (a build with few stage files) plays
    // all of it round and round instead of reading past its end.
    if (N <= L) return N > 0 ? stageID % N : 0;
    // With L = 5 and N = 8, stages 0 to 4 play once and 5, 6, 7 repeat: stage 8 gives 5 + 3 % 3 =
    // 5, stage 12 gives 5 + 7 % 3 = 6.
    if (stageID < L) return stageID;
    return L + (stageID - L) % (N - L);
}

void StageManager::stageTestCalc() {
    const int L = loopStageID;
    const int N = static_cast<int>(stageList.size());
    std::string result;
    for (int i = 0; i < 1000; ++i) {
        // Starts a new line at each pass of the repeating part, so with L = 5 and N = 8 before
        // stages 5, 8, 11 and so on.
        if (N > L && i >= L && (i - L) % (N - L) == 0) result += '\n';
        result += std::to_string(getLoadStageID(i));
    }
    world().log().info("result:" + result);
}

void StageManager::createPlayerToStage() {
    if (!crntStage || !SkinManager::Instance || !Stage) return;
    if (PlayerObjCtrl* poc = SkinManager::Instance->getPlayerObj(*Stage)) crntStage->setPlayer(*poc);
}

void StageManager::gotoNextStage() {
    if (clearPanel) clearPanel->setActive(false);
    clearChildren(Fx);
    unloadStage();
    moveStageNumber(1);
    loadStage(false);
}

void StageManager::restartStage(bool force, bool fromTitle) {
    // Only a forced restart cuts a running fade short; an unforced one leaves it to finish.
    if (force) stopFade();
    if (clearPanel) clearPanel->setActive(false);
    unloadStage();
    loadStage(fromTitle);
    if (crntEnemy) crntEnemy->backToWalk();
}

void StageManager::DebugBtn(const std::string& key) {
    int steps;
    if (key == "next") steps = 1;
    else if (key == "prev") steps = -1;
    else if (key == "next10") steps = 10;
    else if (key == "prev10") steps = -10;
    else return;
    unloadStage();
    moveStageNumber(steps);
    loadStage(false);
}

void StageManager::moveStageNumber(int steps) {
    const int next = stepStageID(crntStageID, steps);
    // True when the upper limit shortened the step. The sum is made in 64 bits so that it cannot
    // overflow an int.
    if (steps > 0 && next < crntStageID + static_cast<long long>(steps))
        world().log().info("stage number " + std::to_string(kLastStageID) + " is the last; it is played again");
    crntStageID = next;
    saveStageNumber();
}

namespace {

GameObject* cloneHint(World& world, const TemplatePtr& tpl, GameObject& stage) {
    if (!tpl) return nullptr;
    GameObject& hint = world.instantiate(*tpl, &stage);
    // endDrag finds the hint again by the path "Stage/tutorial", so this name must match.
    hint.setName("tutorial");
    return &hint;
}

}  // namespace

void StageManager::showFukidashi() {
    if (!crntStage || !Stage) return;
    crntStage->showFukidashi();
    GameObject* hint = nullptr;
    // Stage 1 gets the drag guide, aimed at a movable base of the stage; stage 0 needs no dragging
    // guide and gets the tap hint at once.
    if (crntStageID == 1 && !tutorialPrefab.empty()) {
        hint = cloneHint(world(), tutorialPrefab[0], *Stage);
        PlatMovableCtrl* base = nullptr;
        if (crntStage->platforms) base = crntStage->platforms->getComponentInChildren<PlatMovableCtrl>(true);
        if (hint && base)
            if (auto* guide = hint->getComponentInChildren<TutorialMoveTo>(true)) guide->setDodai(base->gameObject());
    } else if (crntStageID == 0 && tutorialPrefab.size() > 1) {
        hint = cloneHint(world(), tutorialPrefab[1], *Stage);
    }
}

void StageManager::endDrag(vec3 dodaiPos) {
    if (crntStageID > 1) return;
    GameObject* found = world().find("Stage/tutorial");
    // On stage 0 any release counts; on stage 1 the base must lie far enough left and up: (-1.0,
    // 0.7) counts, (-1.0, 0.5) does not.
    bool placed = crntStageID == 0 || (crntStageID == 1 && dodaiPos.x < -0.8f && dodaiPos.y > 0.6f);
    if (placed) {
        // The old hint goes first, so the tap hint replaces the guide rather than joining it.
        if (found) world().destroy(*found);
        if (Stage && tutorialPrefab.size() > 1) cloneHint(world(), tutorialPrefab[1], *Stage);
    } else if (found) {
        found->setName("tutorial");
    }
}

void StageManager::setCameraSize() {
    if (!mainCam) return;
    // Integer division, so the far position needs a height of at least twice the width: 2400 by
    // 1080 gives 2 and z = -105, 1920 by 1080 gives 1 and z = -87. The max keeps a zero width from
    // dividing by zero.
    int q = mainCam->targetHeight() / std::max(mainCam->targetWidth(), 1);
    Transform& t = mainCam->transform();
    vec3 p = t.position();
    p.z = q > 1 ? -105.0f : -87.0f;
    t.setPosition(p);
}

}  // namespace tumble
