#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/rx/subscription.h"
#include "engine/sched/task.h"
#include "game/stage/visual_pattern.h"

namespace tumble {

class Camera;
class EnemyCtrl;
class Material;
class MeshRenderer;
class Preferences;
class StageCtrl;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui

/// The game controller: owns the stage number (kept in the store under "STAGE_CURRNET",
/// always within 0..kLastStageID of stage_number.h),
/// builds the stage for it from the catalogue, places the character, wires the restart,
/// skin and debug buttons, starts and ends attempts, shows the clear panel and runs the
/// failure fade. One per game, reached through `StageManager::Instance`; a second instance
/// destroys its own object. It survives scene loads.
///
/// Every reference below is scene data that the main scene sets before the object wakes;
/// operations that need a missing one skip that step.
class StageManager : public Component, public Singleton<StageManager> {
public:
    // Scene data.
    Ref<Camera> mainCam;
    Ref<GameObject> Entity;
    Ref<GameObject> Stage;  ///< container of the stage clone and the tutorial hint ("Stage")
    Ref<GameObject> mainCanvas;
    Ref<GameObject> Enemy;  ///< container of the placed enemy
    std::vector<TemplatePtr> enemyList;
    Ref<EnemyCtrl> crntEnemy;
    Ref<GameObject> excellentPanel;
    Ref<GameObject> clearPanel;
    Ref<GameObject> coinTrn, coinIcon;
    Ref<ui::Text> coinText;
    Ref<GameObject> coinFxContainer;
    std::vector<Ref<GameObject>> coinFx;
    Ref<GameObject> nextUnlockPnl;
    Ref<ui::Button> continueBtn;
    Ref<GameObject> midWall;
    Ref<MeshRenderer> meshBG;
    std::vector<Ref<MeshRenderer>> meshWall;
    std::shared_ptr<Material> matCeiling, matDodai, matFixedBase, matSeaWater, matSeaBottom;
    std::vector<VisualPattern> visualPattern;  ///< the themes by theme index
    Ref<GameObject> seaWaterObj;
    Ref<ui::Text> stageNumText;
    Ref<ui::Button> restartBtn;
    Ref<ui::Button> skinBtn;
    Ref<GameObject> skinBtnBadge;
    TemplatePtr confettiExp;
    Ref<ui::CanvasGroup> fadePanel;
    Ref<ui::Button> DebNextBtn, DebPrevBtn, DebNext10Btn, DebPrev10Btn;
    TemplatePtr bloodFx;
    float fadeTime = 0.5f;  ///< each half of the failure fade, seconds
    Ref<GameObject> Fx;     ///< container of transient effects
    int loopStageID = 5;    ///< first stage number of the repeating part of the catalogue
    std::vector<TemplatePtr> tutorialPrefab;  ///< 0: the drag guide, 1: the tap hint
    std::vector<TemplatePtr> stageList;       ///< the catalogue in play order
    std::vector<TemplatePtr> allStageList;

    /// Start at this stage number instead of the stored one (a command-line choice; -1: the
    /// stored one). The store is not written until the stage number changes.
    int startStageOverride = -1;

    // Run-time state.
    int crntStageID = 0;
    Ref<StageCtrl> crntStage;
    bool isMovable = false;
    bool isDroppedIntoSea = false;

    /// The first two stages teach the game.
    bool IsTutorial() const { return crntStageID < 2; }
    /// The 166 template names of the play order.
    static const std::vector<std::string>& nameList();
    /// The camera the stage is played through: the manager's mainCam, else the world's
    /// main camera (a stage tested without a manager); nullptr when there is neither.
    static Camera* playCamera(const World& world);

    // Loading and progression.
    bool loadStage(bool fromTitle);
    void unloadStage();
    void restartStage(bool force, bool fromTitle);
    void gotoNextStage();
    void gotoNextBtnPressed() { gotoNextStage(); }
    void backToTitle() { restartStage(true, true); }
    /// "next", "prev", "next10", "prev10"; anything else does nothing.
    void DebugBtn(const std::string& key);
    /// The index into stageList that plays stage number `stageID`.
    int getLoadStageID(int stageID) const;
    void stageTestCalc();
    void createPlayerToStage();
    void showFukidashi();
    /// A base was let go of at this local position (for the tutorial hints).
    void endDrag(vec3 dodaiPos);
    void setCameraSize();

    // Looks and the enemy of the current animal skin.
    /// The theme index the stage number gives: ((crntStageID + 1) / 10) % 4, so that
    /// displayed stages 1-9 use theme 0, 10-19 theme 1, and so on round.
    int getPatternID() const;
    /// Applies the theme of animal skin `skinID`, or of the stage number for -1.
    void setVisualPattern(int skinID);
    /// Puts theme `index` on the walls, ceiling, bases and sea; an index outside
    /// visualPattern changes nothing.
    void applyVisualPattern(int index);
    /// Clones the enemy of animal skin `skinID` (of the stage number for -1) under Enemy at
    /// the origin facing +x, places it (initPos) and shows the sea for theme 0, or hides it
    /// and gives the sea bottom the theme's colour for 1-3. It removes no earlier enemy:
    /// callers do (deleteEnemy, unloadStage). An index without a template places nothing.
    void setEnemy(int skinID);
    /// Destroys every child of Enemy (at the end of the frame).
    void deleteEnemy();
    /// The camera's local height in the play view and in the animal view of the skin screen.
    static constexpr float camInitPos = 1.4f, camAnimalPos = -7.0f;
    /// Moves the camera to the play view over 0.5 s (out-cubic), or at once without a tween:
    /// then a move still running is first completed, so the camera never ends where that
    /// move was going.
    void moveCamToInitPos(bool withTween);
    /// The same, to the animal view.
    void moveCamToAnimalPos(bool withTween);

    // The attempt and its outcome.
    /// Releases the character of the loaded stage; does nothing once that stage has started.
    void startStage();
    void endStage();
    bool checkGoal();
    void removePlatforms();
    void hideMidWall();
    void showExcellentPanel();
    void showClearPanel();
    /// The character's pelvis reached the catch volume below the stage.
    void playerDropIntoSea(Transform& dropPos);
    void fadeOut();
    Task fadeOutAndRestart(float delay);
    void addForceToPlayer(vec3 pos, float pow);
    /// Hands the character over to a mouth: colliders off, pelvis kinematic without gravity.
    Transform* getPlayerTrn();
    void createBloodFx();
    void Vibrate(int milliseconds);
    void offerSkin(int skinID);
    void deleteUIEffect();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    /// Stops the failure fade (and any other sequence of this component) and hides the panel.
    void stopFade();
    /// Stores crntStageID under "STAGE_CURRNET" and saves the store at once.
    void saveStageNumber();
    /// The stored stage number, kept within 0..kLastStageID (with an error line when it was not).
    int readStageNumber(const Preferences& prefs);
    /// Moves crntStageID by `steps` (not below 0 nor past kLastStageID) and stores it.
    void moveStageNumber(int steps);

    std::uint64_t sceneHook_ = 0;
    static constexpr const char* kStuckFallCheck = "stuckFallCheck";
    static constexpr float kStuckFallSeconds = 4.0f;  ///< after the platforms sink
};

}  // namespace tumble
