// The skin manager's side of the skin screen: opening and closing it, the buttons' states,
// the portraits, the unlock panel and the notice line.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/sched/scheduler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/skins/page_scroll_rect.h"
#include "game/skins/progress_text.h"
#include "game/skins/skin_display_ctrl.h"
#include "game/skins/skin_display_ctrl_ugui.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {
// Turns a button's index into its page: 0 to 11 lie on page 0, 12 to 23 on page 1.
constexpr int kButtonsPerPage = 12;
constexpr double kNoticeSeconds = 2.5;
}  // namespace

// Swaps the play view for the skin screen. The portraits are hurried before the buttons are
// refreshed, and the panel comes last, when the states it shows are up to date.
void SkinManager::showSkinPanel() {
    if (StageManager* stage = StageManager::Instance.get()) {
        if (stage->mainCanvas) stage->mainCanvas->setActive(false);
        if (stage->Stage) stage->Stage->setActive(false);
    }
    if (Skin) Skin->setActive(true);
    if (SkinEditStage) SkinEditStage->setActive(true);
    // The rigs take their pictures one a frame after the start: any still waiting draw now.
    for (GameObject* container : {displayContainer.get(), animalDisplayContainer.get()})
        for (size_t i = 0; container && i < container->childCount(); ++i)
            if (auto* rig = container->child(i).getComponent<SkinDisplayCtrl>()) rig->hurry();
    updateSkinBtns();
    if (SkinPanelCtrl* panel = skinPanel.get()) panel->showPanel();
}

// Brings back the play canvas and the stage. Resetting the tab and the camera and restarting the
// stage is left to the back button's handler, which does so after this call.
void SkinManager::hideSkinPanel() {
    if (StageManager* stage = StageManager::Instance.get()) {
        if (stage->mainCanvas) stage->mainCanvas->setActive(true);
        if (stage->Stage) stage->Stage->setActive(true);
    }
    if (Skin) Skin->setActive(false);
    if (SkinPanelCtrl* panel = skinPanel.get()) panel->hidePanel();
}

// Brings the buttons into line with the unlocks and the current choices. A button's index is its
// skin id, so empty slots are skipped and not closed up.
void SkinManager::updateSkinBtns() {
    PageScrollRect* pages = skinPanel ? skinPanel->pageScrollRect.get() : nullptr;
    for (int k = 0; k < static_cast<int>(skinBtns.size()); ++k) {
        SkinDisplayCtrlUGUI* b = skinBtns[k].get();
        if (!b) continue;
        b->setDisplay(checkSkinIsUnlocked(k), k == crntSkinID);
        // Each refresh turns to the page of the current skin: with skin 14 chosen, 14 / 12 gives
        // page 1.
        if (k == crntSkinID && pages) pages->movePageTo(k / kButtonsPerPage, false);
    }
    for (int k = 0; k < static_cast<int>(animalSkinBtns.size()); ++k) {
        SkinDisplayCtrlUGUI* b = animalSkinBtns[k].get();
        if (!b) continue;
        const bool selected = k == crntAnimalSkinID;
        if (checkAnimalSkinIsUnlocked(k)) {
            b->setDisplay(true, selected);
            // An unlocked animal has no ad count left to show, so its progress line is hidden and
            // the rest of the pass skipped.
            b->showInfo(false);
            continue;
        }
        b->setDisplay(false, selected);
        const int count = getAnimalAdCount(k);
        // An animal beyond the end of the cost list gets a cost of 0, which keeps the read inside
        // the list.
        const int cost = k < static_cast<int>(animalCost.size()) ? animalCost[k] : 0;
        b->setInfoText(progressCount(count, cost));
        b->setInfoBar(count, cost, true);
        b->showInfo(true);
    }
}

// Lends out the texture its button already shows, so a portrait needs no second rendering. Null
// for an id out of range, an empty slot or a button without an image.
std::shared_ptr<Texture> SkinManager::getSkinImage(int skinID) const {
    if (skinID < 0 || skinID >= static_cast<int>(skinBtns.size())) return nullptr;
    const SkinDisplayCtrlUGUI* b = skinBtns[skinID].get();
    return b && b->rawImage ? b->rawImage->texture() : nullptr;
}

std::shared_ptr<Texture> SkinManager::getAnimalSkinImage(int skinID) const {
    if (skinID < 0 || skinID >= static_cast<int>(animalSkinBtns.size())) return nullptr;
    const SkinDisplayCtrlUGUI* b = animalSkinBtns[skinID].get();
    return b && b->rawImage ? b->rawImage->texture() : nullptr;
}

void SkinManager::deactivateSkinCams() {
    // Covers the character rigs only. In each rig the first camera found is switched off, even if
    // it sits on an inactive object.
    if (!displayContainer) return;
    for (size_t i = 0; i < displayContainer->childCount(); ++i)
        if (Camera* cam = displayContainer->child(i).getComponentInChildren<Camera>(true)) cam->setEnabled(false);
}

void SkinManager::showSkinUnlockPnl(int skinID) {
    const int crnt = getDispCrntStageNum(), unlock = getSkinUnlockStage(skinID);
    // Below the unlock stage the panel shows the progress; from that stage on the skin is offered.
    // With an unlock stage of 10, stage 9 opens the panel with 9 and 10, and stage 10 makes the
    // offer.
    if (crnt < unlock) {
        if (SkinUnlockPnlCtrl* panel = skinUnlockPnl.get()) panel->showPanel(skinID, crnt, unlock);
    } else {
        showOfferSkinPanel(skinID);
    }
}

void SkinManager::showNotice(const std::string& text) {
    ui::Text* notice = noticeText.get();
    if (!notice) return;
    notice->setText(text);
    // Without a panel around it, the text's own object is what gets shown and hidden.
    Ref<GameObject> ref = noticePanel ? noticePanel : notice->gameObject().ref();
    ref->setActive(true);
    // Numbers the notices so a timer can tell whether its own is still showing. If notice 1
    // appears at 0 s and notice 2 at 1 s, the first timer fires at 2.5 s, finds 2 and leaves the
    // line alone; the second hides it at 3.5 s.
    const auto shown = ++noticeSerial_;
    // The timer can outlive the manager or the panel, so it holds references it can test and not
    // plain pointers.
    Ref<SkinManager> self = refAs<SkinManager>();
    world().scheduler().after(kNoticeSeconds, [ref, self, shown] {
        // A newer notice keeps the line for its own time.
        if (ref && self && self->noticeSerial_ == shown) ref->setActive(false);
    });
}

}  // namespace tumble
