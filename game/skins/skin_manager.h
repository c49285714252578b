#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace tumble {

class PlayerObjCtrl;
class Preferences;

/// Coins paid for each cleared stage.
inline constexpr int STAGE_CLEAR_COIN = 100;

/// Skins and the wallet. It keeps the coin balance under "COIN_NUM" and the chosen skins
/// under "SKIN_CURRENT" / "ANIMAL_SKIN_CURRENT", each saved the moment it changes, and
/// clones the current character for the stage flow. One per game (`SkinManager::Instance`),
/// created after the stage manager; it survives scene loads.
///
/// The skin catalogue beyond the first character, the coin draw and the skin screen are not
/// here yet: the draw badge is never shown and opening the skin screen only logs.
class SkinManager : public Component, public Singleton<SkinManager> {
public:
    std::vector<TemplatePtr> skinList;  ///< character templates; skin 0 is free

    int crntSkinID = 0;
    int crntAnimalSkinID = 0;
    int coinNum = 0;

    /// Clones the current character under `parent` at the world origin, unrotated.
    PlayerObjCtrl* getPlayerObj(GameObject& parent);
    /// Adds `num` (negative: takes it) and stores the balance; it saturates at the int limits.
    void addCoin(int num);
    /// Spends `num` when the balance allows; false and no change otherwise.
    bool useCoin(int num);
    void addStageClearCoin() { addCoin(STAGE_CLEAR_COIN); }
    /// The stage number as the player sees it (one-based).
    int getDispCrntStageNum() const;
    /// A coin draw is possible now (for the badge on the skin button).
    bool checkGachaBadge() const { return false; }
    void showSkinPanel();
    void showOfferSkinPanel(int skinID);

    void awake() override;

private:
    Preferences* prefs() const;
};

}  // namespace tumble
