// The catalogue, the unlock flags, the selection and the wallet.
#include "game/skins/skin_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/skins/skin_display_ctrl_ugui.h"
#include "game/skins/skin_models.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

// These strings are the stored format: changing one would orphan the flags already saved under it.
std::string skinKey(int skinID) { return "SKIN_" + std::to_string(skinID) + "_UNLOCKED"; }
std::string animalKey(int skinID) { return "ANIMAL_SKIN_" + std::to_string(skinID) + "_UNLOCKED"; }
std::string adCountKey(int skinID) { return "ANIMAL_SKIN_" + std::to_string(skinID) + "_ADCOUNT"; }

}  // namespace

StoreBatch::~StoreBatch() {
    // Only the outermost batch saves, and only if a save was asked for. With two nested, the inner
    // end takes the depth from 2 to 1 and writes nothing.
    if (--m_.batchDepth_ == 0 && m_.saveDue_) m_.save();
}

// Null when the world has no store; the callers check for that and go on with the values in
// memory.
Preferences* SkinManager::prefs() const { return world().service<Preferences>(); }

void SkinManager::save() {
    if (batchDepth_ > 0) {
        saveDue_ = true;
        return;
    }
    saveDue_ = false;
    if (Preferences* p = prefs()) p->save();
}

void SkinManager::awake() {
    if (!claimInstance(*this)) return;
    if (!gameObject().parent()) world().dontDestroyOnLoad(gameObject());
    if (Preferences* p = prefs()) {
        crntSkinID = p->getInt("SKIN_CURRENT", 0);
        crntAnimalSkinID = p->getInt("ANIMAL_SKIN_CURRENT", 0);
        coinNum = p->getInt("COIN_NUM", 0);
    }
    // A stored skin this build does not have (an older store, a hand edit) falls back to
    // the free one rather than cloning past the catalogue.
    if (crntSkinID < 0 || crntSkinID >= static_cast<int>(skinList.size())) {
        world().log().info("stored character skin " + std::to_string(crntSkinID) +
                           " is not in the catalogue: using skin 0");
        crntSkinID = 0;
    }
    // With no animal catalogue there is nothing to check against, so the stored number is kept.
    // The character check above makes no such exception and falls back to 0.
    if (!animalSkinList.empty() &&
        (crntAnimalSkinID < 0 || crntAnimalSkinID >= static_cast<int>(animalSkinList.size()))) {
        world().log().info("stored animal skin " + std::to_string(crntAnimalSkinID) +
                           " is not in the catalogue: using skin 0");
        crntAnimalSkinID = 0;
    }
    // Selecting again builds the preview and switches a loaded stage's enemy. Nothing is saved, so
    // a fallback to skin 0 is not written back to the store.
    changeSkin(crntSkinID, false);
    changeAnimalSkin(crntAnimalSkinID, false);
}

void SkinManager::start() {
    // An object that did not get the instance in awake() must not subscribe to the buttons too, or
    // a tap would be handled twice.
    if (Instance.get() != this) return;
    for (size_t k = 0; k < skinBtns.size(); ++k) {
        if (SkinDisplayCtrlUGUI* b = skinBtns[k].get()) {
            const int id = static_cast<int>(k);
            // The id is captured by value because the handler runs long after the loop; the
            // button's index is the skin number.
            b->OnClick()
                .subscribe([this, id](bool unlocked) {
                    if (unlocked) {
                        changeSkin(id, true);
                        updateSkinBtns();
                    } else {
                        showSkinUnlockPnl(id);
                    }
                })
                .addTo(*this);
        }
    }
    for (size_t k = 0; k < animalSkinBtns.size(); ++k) {
        if (SkinDisplayCtrlUGUI* b = animalSkinBtns[k].get()) {
            const int id = static_cast<int>(k);
            b->OnClick()
                .subscribe([this, id](bool unlocked) {
                    if (unlocked) {
                        changeAnimalSkin(id, true);
                        updateSkinBtns();
                        return;
                    }
                    world().log().info("Skin is locked.");
                    crntSelectedAnimalSkinID = id;
                    showRewardedAdFor({PendingReward::Kind::AnimalAd, id});
                })
                .addTo(*this);
        }
    }
    if (Preferences* p = prefs()) {
        StoreBatch batch(*this);
        // Skin 0 of each kind is granted on a first run, with one save for both. The test is for
        // the key and not its value, so a flag stored as 0 is left as it is.
        if (!p->hasKey(skinKey(0))) unlockSkin(0);
        if (!p->hasKey(animalKey(0))) unlockAnimalSkin(0);
    }
}

void SkinManager::changeSkin(int skinID, bool withSave) {
    crntSkinID = skinID;
    if (withSave)
        if (Preferences* p = prefs()) {
            p->setInt("SKIN_CURRENT", skinID);
            save();
        }
    // The selection above does not depend on the preview: without a container it is still changed
    // and stored.
    GameObject* container = crntSkinContainer.get();
    if (!container || skinID < 0 || skinID >= static_cast<int>(skinList.size())) return;
    world().destroyChildren(*container);
    // The templates face the camera as built, so the preview needs no turn of its own.
    instantiateForShow(world(), *skinList[skinID], *container);
}

void SkinManager::changeAnimalSkin(int skinID, bool withSave) {
    crntAnimalSkinID = skinID;
    if (withSave)
        if (Preferences* p = prefs()) {
            p->setInt("ANIMAL_SKIN_CURRENT", skinID);
            save();
        }
    // The old enemy is removed before the new pattern and enemy are set. With no stage manager
    // only the selection changes.
    if (StageManager* stage = StageManager::Instance.get()) {
        stage->deleteEnemy();
        stage->setVisualPattern(crntAnimalSkinID);
        stage->setEnemy(crntAnimalSkinID);
    }
}

PlayerObjCtrl* SkinManager::getPlayerObj(GameObject& parent) {
    // Guards the index below. An empty catalogue ends here even for skin 0, so callers must expect
    // null.
    if (crntSkinID < 0 || crntSkinID >= static_cast<int>(skinList.size())) {
        world().log().error("SkinManager: no character template to clone");
        return nullptr;
    }
    GameObject& clone = world().instantiate(*skinList[crntSkinID], &parent);
    return clone.getComponent<PlayerObjCtrl>();
}

// The sum is taken in long long, so 2147483600 plus 100 is clamped to 2147483647. The balance in
// memory changes even when there is no store.
void SkinManager::addCoin(int num) {
    // A balance at the top of an int (a hand-edited store) stays there instead of wrapping.
    coinNum = static_cast<int>(std::clamp<long long>(static_cast<long long>(coinNum) + num, INT_MIN, INT_MAX));
    if (Preferences* p = prefs()) {
        p->setInt("COIN_NUM", coinNum);
        save();
    }
}

// Expects a num of zero or more, since addCoin() is given its negation.
bool SkinManager::useCoin(int num) {
    if (coinNum < num) return false;
    addCoin(-num);
    return true;
}

int SkinManager::getDispCrntStageNum() const {
    return StageManager::Instance ? StageManager::Instance->crntStageID + 1 : 1;
}

// The two formulas join after skin 8: skin 8 gives 40, skin 9 gives 50 and skin 23 gives 190.
// nextUnlockSkinAt() is the inverse and has to change with it.
int SkinManager::getSkinUnlockStage(int skinID) { return skinID <= 8 ? skinID * 5 : skinID * 10 - 40; }

// The n - 1 keeps an unlock stage with its own skin: 40 gives 39 / 5 + 1 = 8, 41 gives 40 / 10 + 5
// = 9, 50 still gives 9 and 51 gives 10. Expects n of 1 or more.
int SkinManager::nextUnlockSkinAt(int n) { return n <= 40 ? (n - 1) / 5 + 1 : (n - 1) / 10 + 5; }

int SkinManager::getNextUnlockSkinID() const { return nextUnlockSkinAt(getDispCrntStageNum()); }

// Writes the flag and nothing else; presenting and selecting the skin are separate steps.
void SkinManager::unlockSkin(int skinID) {
    if (Preferences* p = prefs()) {
        p->setInt(skinKey(skinID), 1);
        save();
    }
}

bool SkinManager::checkSkinIsUnlocked(int skinID) const {
    const Preferences* p = prefs();
    // Without a store every character reads as locked, skin 0 included.
    return p && p->getInt(skinKey(skinID), 0) == 1;
}

bool SkinManager::hasNewSkin() const {
    // Stops at the first locked character; an empty catalogue has none and gives false.
    for (int k = 0; k < static_cast<int>(skinList.size()); ++k)
        if (!checkSkinIsUnlocked(k)) return true;
    return false;
}

void SkinManager::unlockAnimalSkin(int skinID) {
    if (Preferences* p = prefs()) {
        p->setInt(animalKey(skinID), 1);
        save();
    }
}

bool SkinManager::checkAnimalSkinIsUnlocked(int skinID) const {
    const Preferences* p = prefs();
    return p && p->getInt(animalKey(skinID), 0) == 1;
}

int SkinManager::getAnimalAdCount(int skinID) const {
    const Preferences* p = prefs();
    return p ? p->getInt(adCountKey(skinID), 0) : 0;
}

void SkinManager::addAnimalAdCount(int skinID) {
    const int count = getAnimalAdCount(skinID) + 1;
    // The count and the unlock it earns are saved together: a kill between them would
    // leave a full count on a locked animal.
    StoreBatch batch(*this);
    if (Preferences* p = prefs()) {
        p->setInt(adCountKey(skinID), count);
        save();
    }
    // A number outside animalCost costs 0, so its first ad unlocks it. At a cost of 4, counts 1 to
    // 3 return early, and the batch still saves the count as it goes out of scope.
    const int cost = skinID >= 0 && skinID < static_cast<int>(animalCost.size()) ? animalCost[skinID] : 0;
    if (count < cost) return;
    if (newAnimalSkinPanel) newAnimalSkinPanel->setActive(true);
    createNewAnimalSkin(skinID);
    unlockAnimalSkin(skinID);
}

}  // namespace tumble
