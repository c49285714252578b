/*
 * Fills the next-unlock panel and holds the stage's continue button until its bar has run.
 * showPanel() derives the skin and its stage bounds from the shown stage, setPanel() writes them
 * to the widgets and starts the tween, and the tween's completion makes the offer and frees the
 * button.
 */
#include "game/skins/next_unlock_pnl_ctrl.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void NextUnlockPnlCtrl::showPanel() {
    SkinManager* skins = SkinManager::Instance.get();
    if (!skins) return;
    const int crnt = skins->getDispCrntStageNum();
    const int skin = SkinManager::nextUnlockSkinAt(crnt);
    if (skin > kLastProgressSkin) {
        hidePanel();
        return;
    }
    // The bar begins at the previous skin's unlock stage: shown stage 7 gives skin 2, with min 5
    // and unlock 10.
    setPanel(skin, SkinManager::getSkinUnlockStage(skin - 1), crnt, SkinManager::getSkinUnlockStage(skin));
}

void NextUnlockPnlCtrl::setPanel(int skinID, int min, int crnt, int unlock) {
    StageManager* stage = StageManager::Instance.get();
    Ref<ui::Button> next = stage ? stage->continueBtn : Ref<ui::Button>();
    if (next) next->setInteractable(false);
    if (ui::RawImage* img = skinRawImg.get())
        if (SkinManager* skins = SkinManager::Instance.get()) img->setTexture(skins->getSkinImage(skinID));
    ui::Slider* bar = progressBar.get();
    if (bar) {
        // A fill from an earlier call must not go on writing this bar's value.
        world().tweens().killTweensOf(bar->gameObject());
        bar->setRange(0, static_cast<float>(unlock - min));
        // Starts one stage short, so the fill shows the stage just cleared: stage 7 runs from 1 to
        // 2 out of 5.
        bar->setValue(static_cast<float>(crnt - min - 1));
    }
    if (nextUnlockText) nextUnlockText->setText(std::to_string(unlock));
    if (progressText) progressText->setText(std::to_string(crnt));
    gameObject().setActive(true);
    // Holds copies and a Ref instead of this, because with a bar it runs only after the fill.
    auto done = [next, skinID, offer = crnt == unlock] {
        // A restart or the skin screen meanwhile closed the clear panel: no offer then.
        StageManager* m = StageManager::Instance.get();
        if (offer && m && m->clearPanel && m->clearPanel->activeSelf()) m->offerSkin(skinID);
        if (next) next->setInteractable(true);
    };
    if (bar) tween::sliderValue(*bar, static_cast<float>(crnt - min), kFillSeconds).onComplete(done);
    else done();
}

void NextUnlockPnlCtrl::hidePanel() { gameObject().setActive(false); }

}  // namespace tumble
