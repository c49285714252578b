/*
 * Connects the skin screen's buttons to the skin and stage managers and keeps the balance, the
 * draw price and the free draw's countdown on display. start() subscribes the buttons, and the
 * handlers look the managers up at the press, doing nothing when one is missing. Prices, cool-down
 * and locked skins are asked from SkinManager at each refresh instead of being kept here.
 * showPanel() goes through updateGachaBtn(), which ends in a forced update() so the countdown is
 * right from the first frame.
 */
#include "game/skins/skin_panel_ctrl.h"

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/skins/page_scroll_rect.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

// The subscription is tied to `owner`, so handlers that capture the panel end with it. An unset
// button is skipped.
void onClick(const Ref<ui::Button>& button, Component& owner, std::function<void()> fn) {
    if (ui::Button* b = button.get()) b->onClick().subscribe([fn = std::move(fn)](rx::Unit) { fn(); }).addTo(owner);
}

/// "59:58" for the wait left of the free draw.
std::string waitText(std::int64_t seconds) {
    // 3598 s gives m = 59, s = 58 and "59:58"; 65 s gives "1:05". Minutes are not folded into
    // hours, so 3600 s reads "60:00".
    const std::int64_t m = seconds / 60, s = seconds % 60;
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

void SkinPanelCtrl::showCharacterTab(bool glide) {
    if (CharacterSkin) CharacterSkin->setActive(true);
    if (AnimalSkin) AnimalSkin->setActive(false);
    if (StageManager* stage = StageManager::Instance.get()) stage->moveCamToInitPos(glide);
}

void SkinPanelCtrl::start() {
    onClick(backBtn, *this, [this] {
        if (SkinManager* skins = SkinManager::Instance.get()) skins->hideSkinPanel();
        // The screen reopens on the character tab, with the camera back at the play view.
        showCharacterTab(false);
        if (StageManager* stage = StageManager::Instance.get()) stage->restartStage(true, false);
    });
    onClick(tabCharacterBtn, *this, [this] { showCharacterTab(true); });
    onClick(tabAnimalBtn, *this, [this] {
        if (CharacterSkin) CharacterSkin->setActive(false);
        if (AnimalSkin) AnimalSkin->setActive(true);
        if (StageManager* stage = StageManager::Instance.get()) stage->moveCamToAnimalPos(true);
    });
    onClick(gachaBtn, *this, [] {
        if (SkinManager* skins = SkinManager::Instance.get()) skins->getRandomSkin();
    });
    onClick(freeGachaBtn, *this, [] {
        SkinManager* skins = SkinManager::Instance.get();
        // Readiness is checked again at the press because the button's state is refreshed only
        // once a second. The skin is left at -1: it is drawn after the ad has paid.
        if (skins && skins->GachaIsReady()) skins->showRewardedAdFor({PendingReward::Kind::FreeDraw, -1});
    });
    // The screen may have turned to the current skin's page before this first frame.
    updatePageDots(pageScrollRect ? std::abs(pageScrollRect->currentPage()) : crntPage);
}

void SkinPanelCtrl::showPanel() {
    SkinManager* skins = SkinManager::Instance.get();
    if (skins && coinText) coinText->setText(std::to_string(skins->coinNum));
    updateGachaBtn();
    gameObject().setActive(true);
}

void SkinPanelCtrl::hidePanel() { gameObject().setActive(false); }

void SkinPanelCtrl::updateGachaBtn() {
    SkinManager* skins = SkinManager::Instance.get();
    if (!skins) return;
    if (gachaCostText) gachaCostText->setText(std::to_string(skins->getGachaCost()));
    // Used only as a test: -1 means no character is locked, and an id drawn here is dropped.
    const bool anyLeft = skins->getNewRandomSkinID() != -1;
    if (gachaBtn) {
        gachaBtn->gameObject().setActive(anyLeft);
        // A price the balance does not cover shows as not pressable.
        gachaBtn->setInteractable(skins->coinNum >= skins->getGachaCost());
    }
    if (freeGachaBtn) freeGachaBtn->gameObject().setActive(anyLeft);
    // Clears the throttle so that the update() below refreshes the countdown now and not up to a
    // second later.
    nextCheck_ = 0;
    update();
}

void SkinPanelCtrl::update() {
    // Once a second is enough for a clock shown in whole seconds.
    const float now = static_cast<float>(world().time().unscaledTime());
    if (now < nextCheck_) return;
    nextCheck_ = now + 1.0f;
    SkinManager* skins = SkinManager::Instance.get();
    ui::Button* free = freeGachaBtn.get();
    // updateGachaBtn() hides the button once no character is locked, and then there is no
    // countdown to keep.
    if (!skins || !free || !free->gameObject().activeSelf()) return;
    const std::int64_t left = skins->gachaSecondsLeft();
    free->setInteractable(left == 0);
    if (freeGachaText) freeGachaText->setText(left == 0 ? "FREE" : waitText(left));
}

void SkinPanelCtrl::updatePageDots(int page) {
    // A page without a dot of its own leaves all of them off.
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (ui::Toggle* dot = pageDots[i].get()) dot->setIsOn(static_cast<int>(i) == page, false);
}

}  // namespace tumble
