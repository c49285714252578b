/*
 * Shows how far the player still is from unlocking one character and offers a rewarded ad as the
 * shortcut. showPanel() fills the display and keeps the skin's id, which the unlock button passes
 * to SkinManager along with the ad request. The panel grants nothing itself.
 */
#include "game/skins/skin_unlock_pnl_ctrl.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/skins/progress_text.h"
#include "game/skins/skin_manager.h"

namespace tumble {

void SkinUnlockPnlCtrl::start() {
    if (ui::Button* b = closeBtn.get()) b->onClick().subscribe([this](rx::Unit) { hidePanel(); }).addTo(*this);
    if (ui::Button* b = unlockBtn.get())
        b->onClick()
            .subscribe([this](rx::Unit) {
                // With no skin on the panel there is nothing the ad could pay for, so none is
                // requested.
                if (crntSkinID < 0) return;
                if (SkinManager* skins = SkinManager::Instance.get())
                    skins->showRewardedAdFor({PendingReward::Kind::UnlockPanel, crntSkinID});
            })
            .addTo(*this);
}

void SkinUnlockPnlCtrl::showPanel(int skinID, int crnt, int max) {
    crntSkinID = skinID;
    if (ui::RawImage* img = skinRawImg.get())
        if (SkinManager* skins = SkinManager::Instance.get()) img->setTexture(skins->getSkinImage(skinID));
    if (conditionText) conditionText->setText("Clear stage " + std::to_string(max));
    if (ui::Slider* bar = progressBar.get()) {
        // The range is set before the value, so the value meets this skin's limits and not those
        // left by the last one shown.
        bar->setRange(bar->minValue(), static_cast<float>(max));
        bar->setValue(static_cast<float>(crnt));
    }
    if (progressText) progressText->setText(progressCount(crnt, max));
    gameObject().setActive(true);
}

void SkinUnlockPnlCtrl::hidePanel() {
    // Forgets the skin, so grantUnlockPanelSkin() finds nothing to grant from a closed panel.
    crntSkinID = -1;
    gameObject().setActive(false);
}

}  // namespace tumble
