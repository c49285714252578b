#pragma once
#include <vector>

#include "engine/core/template.h"
#include "game/services/ad_settings.h"

namespace tumble {

class GameObject;
class World;

/// What the main scene is built with.
struct MainSceneContent {
    std::vector<TemplatePtr> stageList;  ///< the stage catalogue in play order
    bool debug = false;                  ///< show the four debug stage buttons
    int startStage = -1;                 ///< start at this stage number; -1: the stored one
    AdSettings ads;                      ///< the ad units and test devices the ad managers use
};

/// The body of the scene named "Main": the room (camera, light, walls, sea and the sea
/// trigger, see buildDiorama), the interface (see buildMainInterface), the containers
/// "Stage" (at the origin), "Enemy" (at the origin, for the animals of animalTemplates(), by
/// theme: visualPatterns()), "Fx" and "Entity", and the scene-wide singletons in
/// their waking order: "StageManager" first (every reference set here, before anything
/// wakes), then "SkinManager" (the 24 characters and the skin screen, see buildSkinScreen),
/// "AdManager" (with its
/// four format managers on the children "Ad_BannerManager", "Ad_RectangleManager",
/// "Ad_InsteManager" and "Ad_RewardedAdManager"), "FirebaseManager" and "SoundManager" (which starts the music); the canvas
/// carries the settings panel's SettingsPanelCtrl. Call it inside World::loadScene, which
/// wakes the scene once it is built. Needs the services the game installs (physics for the sea trigger; the store,
/// pointer and event system for play); works headless.
void buildMainScene(World& world, const MainSceneContent& content);

/// The object "AdManager": the ad front, its four format managers on its children (each
/// with its unit ids and the test devices of `settings`) and the references between them.
GameObject& buildAdManager(World& world, const AdSettings& settings);

}  // namespace tumble
