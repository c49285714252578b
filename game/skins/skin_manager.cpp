#include "game/skins/skin_manager.h"

#include <algorithm>
#include <climits>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void SkinManager::awake() {
    if (!claimInstance(*this)) return;
    world().dontDestroyOnLoad(gameObject());
    if (Preferences* p = prefs()) {
        crntSkinID = p->getInt("SKIN_CURRENT", 0);
        crntAnimalSkinID = p->getInt("ANIMAL_SKIN_CURRENT", 0);
        coinNum = p->getInt("COIN_NUM", 0);
    }
    // A stored skin that this build does not have falls back to the free one, rather than
    // leaving the stage without a character.
    if (crntSkinID < 0 || crntSkinID >= static_cast<int>(skinList.size())) crntSkinID = 0;
}

Preferences* SkinManager::prefs() const { return world().service<Preferences>(); }

PlayerObjCtrl* SkinManager::getPlayerObj(GameObject& parent) {
    if (skinList.empty()) {
        world().log().error("SkinManager: no character template to clone");
        return nullptr;
    }
    GameObject& clone = world().instantiate(*skinList[crntSkinID], &parent);
    return clone.getComponent<PlayerObjCtrl>();
}

void SkinManager::addCoin(int num) {
    // A balance at the top of an int (a hand-edited store) stays there instead of wrapping.
    coinNum = static_cast<int>(std::clamp<long long>(static_cast<long long>(coinNum) + num, INT_MIN, INT_MAX));
    if (Preferences* p = prefs()) {
        p->setInt("COIN_NUM", coinNum);
        p->save();
    }
}

bool SkinManager::useCoin(int num) {
    if (coinNum < num) return false;
    addCoin(-num);
    return true;
}

int SkinManager::getDispCrntStageNum() const {
    return StageManager::Instance ? StageManager::Instance->crntStageID + 1 : 1;
}

void SkinManager::showSkinPanel() { world().log().info("skin screen requested"); }

void SkinManager::showOfferSkinPanel(int skinID) {
    world().log().info("skin offer requested: " + std::to_string(skinID));
}

}  // namespace tumble
