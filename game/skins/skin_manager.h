#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/skins/pending_reward.h"

namespace tumble {

class PlayerObjCtrl;
class Preferences;
class RenderTexture;
class SkinDisplayCtrlUGUI;
class SkinPanelCtrl;
class SkinUnlockPnlCtrl;
class Texture;
namespace ui {
class Text;
}

/// Coins paid for each cleared stage.
inline constexpr int STAGE_CLEAR_COIN = 100;
/// Seconds the free (advertised) draw waits after it was used.
inline constexpr std::int64_t kGachaCoolDownSeconds = 3600;

/// Everything the player collects: the character and animal skin catalogues, the unlock
/// flag of each skin, the rewarded ads watched towards each animal, the current skin of
/// each kind and the coin balance. All of it lives in the preferences store and is saved
/// the moment it changes; a flow that changes several keys (a draw pays and unlocks) saves
/// them in one go, so a kill leaves either all of it or none. One per game
/// (`SkinManager::Instance`), created after the stage manager, which it calls while it
/// wakes; it survives scene loads.
///
/// Store keys: "SKIN_CURRENT", "ANIMAL_SKIN_CURRENT", "COIN_NUM", "SKIN_<n>_UNLOCKED",
/// "ANIMAL_SKIN_<n>_UNLOCKED" (1 = unlocked), "ANIMAL_SKIN_<n>_ADCOUNT" and
/// "GACHA_READY_TIME" (local seconds as decimal text).
///
/// Every reference below is scene data; an operation that needs a missing one skips that
/// step, so the bookkeeping runs without the screens.
class SkinManager : public Component, public Singleton<SkinManager> {
public:
    // Scene data: the skin screen, its panels and the containers of the shown models.
    Ref<GameObject> Skin;           ///< the skin screen's 3D content, active while it is open
    Ref<GameObject> SkinEditStage;  ///< the screen's 3D set
    Ref<SkinPanelCtrl> skinPanel;
    Ref<SkinUnlockPnlCtrl> skinUnlockPnl;
    Ref<GameObject> newSkinContainer;        ///< the character shown by the new-skin and offer panels
    Ref<GameObject> newAnimalSkinContainer;  ///< the animal shown by the new-animal panel
    Ref<GameObject> offerSkinPanel;
    Ref<GameObject> newSkinPanel;
    Ref<GameObject> newAnimalSkinPanel;
    Ref<GameObject> crntSkinContainer;  ///< the preview of the current character on the skin screen
    Ref<GameObject> displayContainer;   ///< the character portrait rigs
    std::vector<Ref<GameObject>> displayContainerUGUI;  ///< the pages of character buttons, twelve a page
    Ref<GameObject> animalDisplayContainer;             ///< the animal portrait rigs
    Ref<GameObject> animalDisplayContainerUGUI;         ///< the animal buttons
    Ref<GameObject> noticePanel;        ///< a short message over the screens (an ad that paid nothing)
    Ref<ui::Text> noticeText;           ///< its line

    int crntSkinID = 0;
    int crntAnimalSkinID = 0;

    std::vector<TemplatePtr> skinList;        ///< character templates; the index is the skin number
    std::vector<TemplatePtr> animalSkinList;  ///< enemy templates shown for each animal skin
    std::vector<std::shared_ptr<RenderTexture>> renderTextures;        ///< one portrait per character
    std::vector<Ref<SkinDisplayCtrlUGUI>> skinBtns;                    ///< index = skin number
    std::vector<std::shared_ptr<RenderTexture>> animalRenderTextures;  ///< one portrait per animal
    std::vector<Ref<SkinDisplayCtrlUGUI>> animalSkinBtns;              ///< index = animal skin number
    std::vector<int> animalCost{0, 4, 4, 4};  ///< rewarded ads that unlock each animal skin

    int coinNum = 0;
    int crntOfferedSkinID = -1;  ///< the character on the offer panel; -1: none

    // Catalogue, selection and wallet.
    /// Makes `skinID` the current character (stored with `withSave`) and rebuilds the
    /// preview. A character already standing in a stage keeps its look until the next load.
    void changeSkin(int skinID, bool withSave);
    /// Makes `skinID` the current animal (stored with `withSave`); the loaded stage's enemy
    /// and theme switch at once.
    void changeAnimalSkin(int skinID, bool withSave);
    /// Clones the current character under `parent` at the world origin, unrotated.
    PlayerObjCtrl* getPlayerObj(GameObject& parent);
    /// Adds `num` (negative: takes it) and stores the balance; it saturates at the int limits.
    void addCoin(int num);
    /// Spends `num` when the balance allows (an equal balance does); false and no change otherwise.
    bool useCoin(int num);
    void addStageClearCoin() { addCoin(STAGE_CLEAR_COIN); }
    /// The stage number as the player sees it (one-based).
    int getDispCrntStageNum() const;
    /// The shown stage number at which character `skinID` is offered: every 5 stages up to
    /// skin 8 (stage 40), then every 10.
    static int getSkinUnlockStage(int skinID);
    /// The next character that stage progress offers: the smallest skin whose unlock stage
    /// is the shown stage or later (24, past the catalogue, after stage 190).
    int getNextUnlockSkinID() const;
    static int nextUnlockSkinAt(int shownStage);
    void unlockSkin(int skinID);
    bool checkSkinIsUnlocked(int skinID) const;
    /// At least one character is still locked.
    bool hasNewSkin() const;
    void unlockAnimalSkin(int skinID);
    bool checkAnimalSkinIsUnlocked(int skinID) const;
    int getAnimalAdCount(int skinID) const;

    // The draw, its cool-down and the reward completions.
    /// 100 coins per unlocked character, plus 100.
    int getGachaCost() const;
    /// A locked character drawn uniformly with the world's random, or -1 when none is left.
    int getNewRandomSkinID();
    /// The coin draw: pays the price the button showed, unlocks, presents and selects the
    /// drawn skin. False (nothing spent, nothing shown) without the coins or a locked skin.
    bool getRandomSkin();
    /// A coin draw is possible now (for the badge on the skin button).
    bool checkGachaBadge();
    /// Local wall-clock seconds now.
    std::int64_t tGetCrntTime() const;
    void setGachaReadyTime();
    std::int64_t getGachaReadyTime() const;
    /// The free draw may run: no stored ready time, or it lies in the past (the ready second
    /// itself still waits).
    bool GachaIsReady();
    /// Whole seconds until GachaIsReady holds (0: it does); quiet, for a countdown.
    std::int64_t gachaSecondsLeft() const;
    /// The free draw, paid by a rewarded ad: unlocks, presents and selects a locked skin and
    /// starts the cool-down.
    void randomGachaRewardAdComplete();
    /// Offers character `skinID` (also when it is unlocked already); -1 logs and shows nothing.
    void showOfferSkinPanel(int skinID);
    /// The offer panel's accept control: shows a rewarded ad for the offered skin.
    void offerSkinGetBtnPressed();
    /// The offer accepted: unlocks and selects the offered skin and plays the stage again.
    void offerSkinRewardAdComplete();
    /// The offer dismissed: outside the skin screen the game goes on to the next stage.
    void hideOfferSkinPnl();
    /// Unlocks and selects the character of the unlock panel.
    void unlockSkinRewardAdComplete();
    void unlockAnimal(int animalID);
    /// Credits one watched ad to the pending animal skin.
    void unlockAnimalSkinRewardAdComplete();
    /// One more ad towards animal `skinID`; at its cost the animal unlocks and is presented.
    void addAnimalAdCount(int skinID);
    void createNewSkin(int skinID);
    void createNewAnimalSkin(int skinID);
    void destroyNewSkin();
    void hideNewSkinPnl();
    void hideNewAnimalSkinPnl();

    // Rewarded ads: one pending reward at a time, credited once, only to what it was shown for.
    /// Records `reward` as pending and asks the ad front for a rewarded ad.
    void showRewardedAdFor(PendingReward reward);
    /// The ad was watched to the end: credits the pending reward once, then forgets it.
    void rewardedAdEarned();
    /// The ad failed or was closed early: nothing is credited; the player is told why.
    void rewardedAdFailed(std::string_view why);
    const PendingReward& pendingReward() const { return pending_; }
    int pendingAnimalSkinID() const { return crntSelectedAnimalSkinID; }

    // The skin screen.
    /// Opens it; a portrait not drawn yet (the rigs draw one a frame after the start) is
    /// drawn in this frame.
    void showSkinPanel();
    void hideSkinPanel();
    /// Refreshes every button and shows the page of the current character.
    void updateSkinBtns();
    std::shared_ptr<Texture> getSkinImage(int skinID) const;
    std::shared_ptr<Texture> getAnimalSkinImage(int skinID) const;
    /// Switches off every character portrait camera at once.
    void deactivateSkinCams();
    /// Opens the unlock panel for a locked character, or its offer once its stage is reached.
    void showSkinUnlockPnl(int skinID);
    /// Shows `text` over the screens for a moment.
    void showNotice(const std::string& text);

    void awake() override;
    void start() override;

private:
    friend class StoreBatch;
    Preferences* prefs() const;
    /// Saves now, or at the end of the open batch.
    void save();
    /// Unlocks, presents and selects a character: the common end of every character reward.
    void grantSkin(int skinID);
    /// Unlocks the skin the unlock panel shows, in one store batch; logs when there is none.
    void grantUnlockPanelSkin();
    void refreshSkinScreen();

    int crntSelectedAnimalSkinID = -1;  ///< the animal whose ad is under way; -1: none
    PendingReward pending_{};
    int batchDepth_ = 0;
    unsigned noticeSerial_ = 0;
    bool saveDue_ = false;
};

/// Holds the skin manager's saves while it lives and saves once at its end: the keys a flow
/// changes reach the disk together.
class StoreBatch {
public:
    explicit StoreBatch(SkinManager& m) : m_(m) { ++m_.batchDepth_; }
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    SkinManager& m_;
};

}  // namespace tumble
