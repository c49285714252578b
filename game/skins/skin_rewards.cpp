// The coin draw and its price, the free draw's cool-down, the offer, the reward completions,
// the animal ad counts, the routing of rewarded ads and the new-skin presentation.
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/services/ad_manager.h"
#include "game/skins/skin_manager.h"
#include "game/skins/skin_models.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

// Holds the local second at which the free draw's cool-down ends. A missing key means the draw was
// never used and counts as ready.
constexpr const char* kReadyKey = "GACHA_READY_TIME";
constexpr const char* kNoMoreCharacter = "No more character.";

/// Decimal text to seconds; anything that is not a whole number in range reads as 0 (ready).
std::int64_t parseSeconds(const std::string& s) {
    try {
        // stoll stops quietly at the first character it cannot use, so `used` has to be compared
        // with the length: "12x" converts to 12 with used = 2 of 3 and gives 0. Text without
        // digits and numbers out of range throw instead.
        size_t used = 0;
        const long long v = std::stoll(s, &used);
        return used == s.size() ? static_cast<std::int64_t>(v) : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace

// The price grows by 100 with each unlocked character: 100 with none unlocked, 400 with three.
// Animal skins do not count.
int SkinManager::getGachaCost() const {
    int unlocked = 0;
    for (int k = 0; k < static_cast<int>(skinList.size()); ++k)
        if (checkSkinIsUnlocked(k)) ++unlocked;
    return unlocked * 100 + 100;
}

// Gathers the locked ids first and draws among them, so an owned character cannot come up and no
// retry is needed. Returns -1 when nothing is locked, and the first locked id when the world has
// no Random service. Each call draws anew, so a caller that needs the same skin twice must keep
// the result.
int SkinManager::getNewRandomSkinID() {
    std::vector<int> locked;
    for (int k = 0; k < static_cast<int>(skinList.size()); ++k)
        if (!checkSkinIsUnlocked(k)) locked.push_back(k);
    if (locked.empty()) return -1;
    Random* random = world().service<Random>();
    const int n = static_cast<int>(locked.size());
    return locked[random ? random->range(0, n) : 0];
}

// The common last step of the character rewards: unlock, present, make current. Callers hold a
// StoreBatch around it so that its changes are stored together.
void SkinManager::grantSkin(int skinID) {
    unlockSkin(skinID);
    if (newSkinPanel) newSkinPanel->setActive(true);
    createNewSkin(skinID);
    changeSkin(skinID, true);
}

// Runs after the grant, since showPanel() reads the balance, the price and the locked characters
// again.
void SkinManager::refreshSkinScreen() {
    updateSkinBtns();
    if (SkinPanelCtrl* panel = skinPanel.get()) panel->showPanel();
}

bool SkinManager::getRandomSkin() {
    // Fixed before the grant: the new skin counts as unlocked afterwards and would raise the price
    // by 100.
    const int price = getGachaCost();
    if (coinNum < price) return false;
    const int skin = getNewRandomSkinID();
    // Both refusals come before the coins are touched, so a failed draw costs nothing.
    if (skin < 0) return false;
    {
        // The price, the unlock and the new current skin reach the store together.
        StoreBatch batch(*this);
        useCoin(price);
        grantSkin(skin);
    }
    refreshSkinScreen();
    return true;
}

// True under the same two conditions getRandomSkin() asks for: a character is still locked and the
// balance covers the price.
bool SkinManager::checkGachaBadge() {
    if (getNewRandomSkinID() == -1) return false;
    return coinNum >= getGachaCost();
}

std::int64_t SkinManager::tGetCrntTime() const {
    if (LocalClock* clock = world().service<LocalClock>()) return clock->nowLocalSeconds();
    return SystemLocalClock().nowLocalSeconds();
}

void SkinManager::setGachaReadyTime() {
    if (Preferences* p = prefs()) {
        // Stores the moment the wait ends and not its length, so the time the game spends closed
        // counts towards it.
        p->setString(kReadyKey, std::to_string(tGetCrntTime() + kGachaCoolDownSeconds));
        save();
    }
}

std::int64_t SkinManager::getGachaReadyTime() const {
    const Preferences* p = prefs();
    return p ? parseSeconds(p->getString(kReadyKey, "0")) : 0;
}

bool SkinManager::GachaIsReady() {
    const Preferences* p = prefs();
    if (!p || !p->hasKey(kReadyKey)) return true;
    const std::int64_t ready = getGachaReadyTime(), now = tGetCrntTime();
    world().log().info("readyTime:" + std::to_string(ready) + " crntTime:" + std::to_string(now));
    // Strictly less, so the ready second itself still counts as waiting. gachaSecondsLeft() adds
    // one to agree with this.
    return ready < now;
}

// Zero exactly when GachaIsReady() would say yes. With ready = 1000, now = 990 gives 11, now =
// 1000 gives 1 and now = 1001 gives 0.
std::int64_t SkinManager::gachaSecondsLeft() const {
    const Preferences* p = prefs();
    if (!p || !p->hasKey(kReadyKey)) return 0;
    const std::int64_t ready = getGachaReadyTime(), now = tGetCrntTime();
    return ready < now ? 0 : ready - now + 1;
}

void SkinManager::randomGachaRewardAdComplete() {
    world().log().info("randomGachaRewardAdComplete");
    const int skin = getNewRandomSkinID();
    // With nothing left to give, the method leaves before setGachaReadyTime(), so no cool-down
    // starts without a skin.
    if (skin < 0) {
        world().log().info(kNoMoreCharacter);
        return;
    }
    {
        StoreBatch batch(*this);
        grantSkin(skin);
        setGachaReadyTime();
    }
    refreshSkinScreen();
}

void SkinManager::showOfferSkinPanel(int skinID) {
    // Stored even when negative: that withdraws the previous offer, as the button handler and the
    // reward completion both ignore negative ids.
    crntOfferedSkinID = skinID;
    if (skinID < 0) {
        world().log().info(kNoMoreCharacter);
        if (offerSkinPanel) offerSkinPanel->setActive(false);
        return;
    }
    if (offerSkinPanel) offerSkinPanel->setActive(true);
    // The clear panel's centred ad is drawn over every panel: it would hide the offered
    // character and take the taps meant for its button.
    if (AdManager* ads = AdManager::Instance.get()) ads->HideRectangle();
    createNewSkin(skinID);
}

void SkinManager::offerSkinGetBtnPressed() {
    // The id travels with the request, so the reward stays the skin that was on offer at the
    // press.
    if (crntOfferedSkinID >= 0) showRewardedAdFor({PendingReward::Kind::Offer, crntOfferedSkinID});
}

void SkinManager::offerSkinRewardAdComplete() {
    world().log().info("offerSkinRewardAdComplete");
    if (crntOfferedSkinID < 0) return;
    {
        StoreBatch batch(*this);
        grantSkin(crntOfferedSkinID);
    }
    if (StageManager* stage = StageManager::Instance.get()) stage->restartStage(true, false);
}

void SkinManager::hideOfferSkinPnl() {
    if (offerSkinPanel) offerSkinPanel->setActive(false);
    // Closed over the skin screen, the offer just goes away; closed anywhere else, it lets the
    // game move on to the next stage.
    const bool onSkinScreen = skinPanel && skinPanel->gameObject().activeInHierarchy();
    if (!onSkinScreen)
        if (StageManager* stage = StageManager::Instance.get()) stage->gotoNextStage();
    destroyNewSkin();
}

void SkinManager::grantUnlockPanelSkin() {
    // The id is read from the panel, so this must run before the panel's hidePanel(), which sets
    // it back to -1.
    const int skin = skinUnlockPnl ? skinUnlockPnl->crntSkinID : -1;
    if (skin < 0) {
        world().log().info(kNoMoreCharacter);
        return;
    }
    {
        StoreBatch batch(*this);
        grantSkin(skin);
    }
    refreshSkinScreen();
}

void SkinManager::unlockSkinRewardAdComplete() {
    world().log().info("unlockSkinRewardAdComplete");
    grantUnlockPanelSkin();
}

void SkinManager::unlockAnimal(int animalID) {
    world().log().info("unlockAnimal " + std::to_string(animalID));
    grantUnlockPanelSkin();
}

void SkinManager::unlockAnimalSkinRewardAdComplete() {
    world().log().info("unlockAnimalSkinRewardAdComplete");
    if (crntSelectedAnimalSkinID < 0) return;
    const int skin = crntSelectedAnimalSkinID;
    // Cleared before the count is raised, so a second completion for the same selection adds
    // nothing.
    crntSelectedAnimalSkinID = -1;
    addAnimalAdCount(skin);
    updateSkinBtns();
}

void SkinManager::showRewardedAdFor(PendingReward reward) {
    // Noted before the ad is asked for, because rewardedAdEarned() finds out from here what to
    // credit. Only one reward can wait: a new request replaces the earlier one.
    pending_ = reward;
    // Without an ad front (a bare world) the reward waits for the ad's events all the same.
    if (AdManager* ads = AdManager::Instance.get()) ads->ShowRewardedAd();
}

void SkinManager::rewardedAdEarned() {
    // Forgotten before the credit, so a repeated event for the same ad credits nothing.
    const PendingReward r = pending_;
    pending_ = {};
    // The kind and the id come from the request and not from the panels, which may have changed
    // while the ad was running.
    switch (r.kind) {
        case PendingReward::Kind::None:
            world().log().info("rewarded ad earned with no reward pending: nothing credited");
            return;
        case PendingReward::Kind::AnimalAd:
            // Passed on through the field, which the completion reads and then clears.
            crntSelectedAnimalSkinID = r.skinID;
            unlockAnimalSkinRewardAdComplete();
            return;
        case PendingReward::Kind::Offer:
            // The new-skin panel takes the offer's place.
            if (offerSkinPanel) offerSkinPanel->setActive(false);
            // Puts back the skin the ad was requested for, in case another offer has been shown
            // since.
            crntOfferedSkinID = r.skinID;
            offerSkinRewardAdComplete();
            return;
        case PendingReward::Kind::UnlockPanel: {
            world().log().info("unlockSkinRewardAdComplete");
            {
                StoreBatch batch(*this);
                // Grants the id noted with the request and not the panel's own: closing the unlock
                // panel during the ad resets that one to -1, and the reward would be lost.
                grantSkin(r.skinID);
            }
            refreshSkinScreen();
            return;
        }
        case PendingReward::Kind::FreeDraw:
            randomGachaRewardAdComplete();
            return;
    }
}

void SkinManager::rewardedAdFailed(std::string_view why) {
    // With the request forgotten, an earned event that still arrives for this ad credits nothing.
    pending_ = {};
    world().log().info("rewarded ad paid nothing: " + std::string(why));
    showNotice(std::string(why) + ": no reward");
}

void SkinManager::createNewSkin(int skinID) {
    // The old model goes first, so two presentations never share the container. An id out of range
    // therefore leaves it empty.
    destroyNewSkin();
    GameObject* container = newSkinContainer.get();
    if (!container || skinID < 0 || skinID >= static_cast<int>(skinList.size())) return;
    GameObject& model = instantiateForShow(world(), *skinList[skinID], *container, false);
    if (PlayerObjCtrl* p = model.getComponent<PlayerObjCtrl>()) p->animNewSkin();
}

void SkinManager::createNewAnimalSkin(int skinID) {
    destroyNewSkin();
    GameObject* container = newAnimalSkinContainer.get();
    if (!container || skinID < 0 || skinID >= static_cast<int>(animalSkinList.size())) return;
    GameObject& model = instantiateForShow(world(), *animalSkinList[skinID], *container, false);
    // Only the controller is switched off; the animator stays on for the bite played next.
    showAnimalStill(model, true);
    playAnimalPresentation(model);
}

// Empties both containers, so either new-skin panel can call it without knowing which kind of
// model is on show.
void SkinManager::destroyNewSkin() {
    if (GameObject* c = newSkinContainer.get()) world().destroyChildren(*c);
    if (GameObject* c = newAnimalSkinContainer.get()) world().destroyChildren(*c);
}

void SkinManager::hideNewSkinPnl() {
    if (newSkinPanel) newSkinPanel->setActive(false);
    destroyNewSkin();
}

void SkinManager::hideNewAnimalSkinPnl() {
    if (newAnimalSkinPanel) newAnimalSkinPanel->setActive(false);
    destroyNewSkin();
}

}  // namespace tumble
