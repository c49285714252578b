// The stage manager's side of an attempt: the start, the clear (banner, then the clear panel
// with its count-up and flying coins), the failure (sinking, the drop, the fade and the
// restart), and the services stage objects ask for while it runs.
#include <cmath>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/vibration.h"
#include "engine/sched/scheduler.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/services/ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_settings.h"
#include "game/services/sound_manager.h"
#include "game/skins/next_unlock_pnl_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void StageManager::startStage() {
    // Once released, a stage is not started again: a second tap on the character, the gate
    // or the cannon (during the run, the walk to the door or the fall) would make the
    // character limp again and turn a clear into a miss.
    if (!crntStage || crntStage->hasStarted()) return;
    if (skinBtn) skinBtn->gameObject().setActive(false);
    if (crntStage->player) crntStage->player->hideFukidashi();
    if (crntStageID <= 1)
        if (GameObject* hint = world().find("Stage/tutorial")) world().destroy(*hint);
    isMovable = false;
    isDroppedIntoSea = false;
    crntStage->startStage();
}

void StageManager::endStage() {
    if (crntStage) crntStage->endStage();
}

bool StageManager::checkGoal() { return crntStage && crntStage->checkGoal(); }

void StageManager::removePlatforms() {
    // Once the character has dropped, the fade is already on its way to a restart, so there is no
    // need to sink the platforms or set the timer.
    if (!crntStage || isDroppedIntoSea) return;
    // Locked until the next loadStage, which makes the button usable again.
    if (restartBtn) restartBtn->setInteractable(false);
    crntStage->removePlatforms();
    // A character caught on something that stays (a gate post, the door frame) never reaches
    // the sea, and the locked restart button would leave the player nowhere to go: restart
    // this attempt after a while all the same.
    Ref<StageCtrl> failed = crntStage;
    // Registered under a name so that unloadStage can cancel it when the stage goes away early.
    invoke(
        kStuckFallCheck,
        [this, failed] {
            // The restart is only for the attempt that set the timer: a new stage clone, or a drop
            // noticed in the meantime, makes it stop here.
            if (!failed || crntStage != failed || isDroppedIntoSea) return;
            world().log().info("the character did not reach the sea: restarting the stage");
            isDroppedIntoSea = true;
            stopAllCoroutines();
            // The wait has already been served by the timer, so the fade begins without the two
            // seconds that fadeOut adds.
            startCoroutine(fadeOutAndRestart(0));
        },
        kStuckFallSeconds);
}

void StageManager::hideMidWall() {
    if (midWall) midWall->setActive(false);
}

void StageManager::showExcellentPanel() {
    if (excellentPanel) excellentPanel->setActive(true);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playExcellent();
    if (FirebaseManager::Instance) FirebaseManager::Instance->logStageClear(crntStageID);
    // Not tied to the stage: a restart meanwhile still gets its clear panel.
    Ref<StageManager> self = refAs<StageManager>();
    world().scheduler().after(3.0, [self] {
        StageManager* m = self.get();
        if (!m) return;
        if (m->excellentPanel) m->excellentPanel->setActive(false);
        m->showClearPanel();
    });
}

void StageManager::showClearPanel() {
    if (AdManager::Instance) {
        AdManager::Instance->ShowBanner();
        AdManager::Instance->ShowRectangle();
    }
    if (confettiExp && Fx) world().instantiate(*confettiExp, Fx.get(), vec3(0, 6, 0));
    if (clearPanel) clearPanel->setActive(true);
    // The skin button went at the release; the panel is where it advances and opens the skin
    // screen, and where the count-up may light its badge, so it comes back with the panel.
    if (skinBtn) skinBtn->gameObject().setActive(true);

    int oldCoins = SkinManager::Instance ? SkinManager::Instance->coinNum : 0;
    if (SkinManager::Instance) SkinManager::Instance->addStageClearCoin();
    int newCoins = SkinManager::Instance ? SkinManager::Instance->coinNum : oldCoins;
    if (coinText) coinText->setText(std::to_string(oldCoins));
    // The next skin's progress fills by the stage just cleared, before the number advances.
    if (GameObject* p = nextUnlockPnl.get())
        if (auto* next = p->getComponent<NextUnlockPnlCtrl>()) next->showPanel();

    TweenManager& tweens = world().tweens();
    // The panel's tweens belong to the panel's own objects, not to the stage.
    GameObject* panel = coinText ? &coinText->gameObject() : nullptr;
    auto shown = std::make_shared<int>(oldCoins);
    Ref<ui::Text> text = coinText;
    Sequence countUp = tweens.sequence(panel);
    countUp.appendInterval(1.8f);
    countUp.append(tweens.to<int>(
        panel, [shown] { return *shown; },
        [shown, text](int v) {
            if (v != *shown)
                if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playCoinTick();
            *shown = v;
            if (text) text->setText(std::to_string(v));
        },
        newCoins, 0.5f));
    Ref<StageManager> self = refAs<StageManager>();
    // At 2.3 s, when the count is done; the counter's punch runs on past it.
    countUp.appendCallback([self] {
        StageManager* m = self.get();
        if (!m) return;
        if (m->skinBtnBadge)
            m->skinBtnBadge->setActive(SkinManager::Instance && SkinManager::Instance->checkGachaBadge());
        if (m->coinFxContainer) m->coinFxContainer->setActive(false);
    });
    if (GameObject* counter = coinTrn.get())
        countUp.insert(1.8f, tween::punchLocalPosition(*counter, vec3(8, 3, 0), 0.8f, 25, 1));

    Random* random = world().service<Random>();
    const int n = static_cast<int>(coinFx.size());
    vec3 target = coinIcon ? coinIcon->transform().position() : vec3(0);
    for (int i = 0; i < n; ++i) {
        GameObject* coin = coinFx[i].get();
        if (!coin) continue;
        vec2 p = (random ? random->insideUnitCircle() : vec2(0)) * 200.0f;
        coin->transform().setLocalPosition(vec3(p, 0));
        coin->transform().setLocalScale(vec3(0));
        Sequence flight = tweens.sequence(coin);
        flight.appendInterval(0.8f);
        flight.append(tween::scale(*coin, vec3(1), 0.8f));
        flight.appendInterval(0.5f * static_cast<float>(i) / static_cast<float>(n));
        flight.append(tween::move(*coin, target, 0.2f));
    }
    if (coinFxContainer) coinFxContainer->setActive(true);
    if (AdManager::Instance) AdManager::Instance->CheckInterstitial();
}

void StageManager::playerDropIntoSea(Transform& dropPos) {
    if (isDroppedIntoSea) return;
    if (restartBtn) restartBtn->setInteractable(false);
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playSplash();
    fadeOut();
    isDroppedIntoSea = true;
    if (crntEnemy) crntEnemy->attack(dropPos.position());
}

void StageManager::fadeOut() {
    // Leaves one fade at a time: two running together would each restart the stage.
    stopAllCoroutines();
    startCoroutine(fadeOutAndRestart(2.0f));
}

// Waits, covers the screen, swaps the stage behind the cover and uncovers it. From fadeOut, with a
// delay of 2 s and fadeTime at 0.5 s, the restart comes at 2.5 s and the panel is gone at 3 s.
Task StageManager::fadeOutAndRestart(float delay) {
    co_await wait(delay);
    // The panel is fetched again after each wait, as it may have been destroyed while the sequence
    // was suspended.
    if (ui::CanvasGroup* fade = fadePanel.get()) {
        fade->setAlpha(0);
        fade->gameObject().setActive(true);
        // Keeps presses from reaching the controls beneath until the second half of the fade has
        // ended.
        fade->setBlocksRaycasts(true);
        tween::fade(*fade, 1.0f, fadeTime).setEase(Ease::OutCubic);
    }
    co_await wait(fadeTime);
    restartStage(false, false);
    if (AdManager::Instance) AdManager::Instance->CheckInterstitial();
    if (ui::CanvasGroup* fade = fadePanel.get()) tween::fade(*fade, 0.0f, fadeTime).setEase(Ease::InCubic);
    co_await wait(fadeTime);
    if (ui::CanvasGroup* fade = fadePanel.get()) {
        fade->gameObject().setActive(false);
        fade->setBlocksRaycasts(false);
        fade->setAlpha(0);
    }
}

void StageManager::stopFade() {
    stopAllCoroutines();
    if (ui::CanvasGroup* fade = fadePanel.get()) {
        // The tweens run apart from the coroutine, so stopping that alone would leave the alpha
        // changing. The alpha is not reset here; the next fade sets it to 0 before showing the
        // panel.
        world().tweens().killTweensOf(fade->gameObject());
        fade->gameObject().setActive(false);
        fade->setBlocksRaycasts(false);
    }
}

void StageManager::addForceToPlayer(vec3 pos, float pow) {
    if (crntStage && crntStage->player) crntStage->player->AddForceToPlayer(pos, pow);
}

// The changes are not undone here. Without a pelvis the result is null, but the colliders are off
// by then.
Transform* StageManager::getPlayerTrn() {
    if (!crntStage || !crntStage->player) return nullptr;
    PlayerObjCtrl& p = *crntStage->player;
    p.enableCollider(false);
    if (Rigidbody* pelvis = p.mainPelvis.get()) {
        pelvis->setKinematic(true);
        pelvis->setUseGravity(false);
    }
    // The outer body only loses its gravity; unlike the pelvis it is not made kinematic here.
    if (Rigidbody* outer = p.outerRB.get()) outer->setUseGravity(false);
    return p.mainPelvis ? &p.mainPelvis->transform() : nullptr;
}

void StageManager::createBloodFx() {
    // Every animal's bite comes here, the shark's too: the sound is the bite's.
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playBite();
    if (!bloodFx || !Fx || !crntStage || !crntStage->player || !crntStage->player->mainPelvis) return;
    vec3 at = crntStage->player->mainPelvis->transform().position() + vec3(0, 0.25f, 0) + vec3(0, 0, 0.5f);
    GameObject& fx = world().instantiate(*bloodFx, Fx.get(), at);
    Ref<GameObject> ref = fx.ref();
    world().scheduler().after(5.0, [ref] {
        if (GameObject* o = ref.get()) o->world().destroy(*o);
    });
}

void StageManager::Vibrate(int milliseconds) {
    // Switched off by the player: the device is not asked at all.
    if (!settingOn(world(), Setting::Vibration)) return;
    if (Vibration* v = world().service<Vibration>()) v->vibrate(static_cast<int64_t>(milliseconds));
}

void StageManager::offerSkin(int skinID) {
    if (SkinManager::Instance) SkinManager::Instance->showOfferSkinPanel(skinID);
}

void StageManager::deleteUIEffect() {
    if (GameObject* fx = Fx.get()) world().destroyChildren(*fx);
}

}  // namespace tumble
