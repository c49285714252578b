// The stage manager's looks: the visual theme of the room, the enemy animal below the stage
// and the camera's two heights.
#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/enemy_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

/// Theme index of the sea: the only theme whose water shows and whose bottom is not drawn.
constexpr int kSeaTheme = 0;
constexpr int kThemeCount = 4;
constexpr float kCamMoveSeconds = 0.5f;

}  // namespace

// The theme changes every ten stages, one stage early because of the added 1: IDs 0 to 8 give
// theme 0, 9 to 18 give theme 1, and 39 gives (40 / 10) % 4 = 0, the sea again.
int StageManager::getPatternID() const { return ((crntStageID + 1) / 10) % kThemeCount; }

// Passing -1 takes the theme from the current stage number; other values go through as an index.
void StageManager::setVisualPattern(int skinID) { applyVisualPattern(skinID == -1 ? getPatternID() : skinID); }

void StageManager::applyVisualPattern(int index) {
    // An index without a theme leaves the room looking as it does now.
    if (index < 0 || index >= static_cast<int>(visualPattern.size())) return;
    const VisualPattern& t = visualPattern[index];
    const std::vector<std::shared_ptr<Material>> walls{t.matPattern, t.matBG};
    if (MeshRenderer* bg = meshBG.get()) bg->setSharedMaterials(walls);
    for (size_t i = 0; i < meshWall.size() && i < 2; ++i)
        if (MeshRenderer* w = meshWall[i].get()) w->setSharedMaterials(walls);
    if (matCeiling) matCeiling->setColor(t.ceilingColor);
    if (matDodai) {
        matDodai->setMainTexture(t.dodaiPattern);
        matDodai->setColor(t.dodaiColor);
    }
    if (matFixedBase) {
        matFixedBase->setMainTexture(t.dodaiPattern);
        matFixedBase->setColor(t.fixedBaseColor);
    }
    if (matSeaWater) matSeaWater->setColor(t.seaWaterColor);
    if (matSeaBottom) matSeaBottom->setColor(t.seaBottomColor);
}

// Adds the animal under Enemy without clearing it, so a previous one stays until deleteEnemy runs.
// Call this after applyVisualPattern: both colour the sea bottom and the last call wins, so the
// other order would bring the bottom back in the sea theme.
void StageManager::setEnemy(int skinID) {
    const int i = skinID == -1 ? getPatternID() : skinID;
    if (i < 0 || i >= static_cast<int>(enemyList.size()) || !enemyList[i]) {
        world().log().error("no enemy template for theme " + std::to_string(i) + ": the stage has no animal");
        return;
    }
    if (!Enemy) return;
    GameObject& enemy = world().instantiate(*enemyList[i], Enemy.get(), vec3(0), eulerDegrees(0, 90, 0));
    if (EnemyCtrl* e = enemy.getComponent<EnemyCtrl>()) {
        crntEnemy = e->refAs<EnemyCtrl>();
        e->initPos();
    }
    // Templates past the four themes still give an animal, but leave the water and the bottom
    // untouched.
    if (i >= kThemeCount) return;
    if (seaWaterObj) seaWaterObj->setActive(i == kSeaTheme);
    if (matSeaBottom) {
        if (i == kSeaTheme) matSeaBottom->setColor(Color(0, 0, 0, 0));
        else if (i < static_cast<int>(visualPattern.size())) matSeaBottom->setColor(visualPattern[i].seaBottomColor);
    }
}

void StageManager::deleteEnemy() {
    // Only the children go; the container stays as the parent for the next setEnemy.
    if (GameObject* c = Enemy.get()) world().destroyChildren(*c);
}

namespace {

void moveCamTo(Camera* cam, float y, bool withTween) {
    if (!cam) return;
    GameObject& obj = cam->gameObject();
    // An instant move first completes the camera's running tweens; one left running could go on
    // changing the height after the jump.
    if (!withTween) obj.world().tweens().completeTweensOf(obj, false);
    tween::localMoveY(obj, y, withTween ? kCamMoveSeconds : 0.0f).setEase(Ease::OutCubic);
}

}  // namespace

void StageManager::moveCamToInitPos(bool withTween) { moveCamTo(mainCam.get(), camInitPos, withTween); }
void StageManager::moveCamToAnimalPos(bool withTween) { moveCamTo(mainCam.get(), camAnimalPos, withTween); }

}  // namespace tumble
