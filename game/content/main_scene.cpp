/*
 * Assembles the main scene as a graph of objects and then joins its parts by plain references.
 * Builders return handles to what they made, and the scene function copies these into the stage
 * manager, the skin screen and the settings controller, so those components need not search the
 * scene. Templates that are costly to build are kept for the whole process in sets keyed by mesh
 * detail, and a reload at the same detail reuses them. The order matters twice: components are
 * added in the order they must wake, and every reference has to be set before waking starts.
 */
#include "game/content/main_scene.h"

#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/content/animal_builder.h"
#include "game/content/character_builder.h"
#include "game/content/diorama.h"
#include "game/content/effects.h"
#include "game/content/main_interface.h"
#include "game/content/skin_screen_content.h"
#include "game/content/stage_materials.h"
#include "game/content/tutorial_templates.h"
#include "game/content/visual_themes.h"
#include "game/services/ad_banner_manager.h"
#include "game/services/ad_inste_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_rectangle_manager.h"
#include "game/services/ad_rewarded_ad_manager.h"
#include "game/services/firebase_manager.h"
#include "game/services/settings_panel_ctrl.h"
#include "game/services/sound_manager.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

/// The templates every load of the scene shares: built once, never changed.
struct SharedTemplates {
    TemplatePtr confetti = buildConfettiTemplate();
    TemplatePtr bite = buildBiteEffectTemplate();
    TemplatePtr dragGuide = buildDragGuideTemplate();
    TemplatePtr tapHint = buildTapHintTemplate();
    // The skins are also shown close up (the preview at nearly three times their size in play,
    // the portraits, the showroom): cut at full detail whatever the scene's.
    std::vector<TemplatePtr> characters = [] {
        // The scope is a local, so it covers this list alone: the effect templates above are built
        // outside it, at the scale in force when the set is made.
        MeshDetailScope full(1);
        std::vector<TemplatePtr> all;
        // The list keeps the order of characterLooks(), so the template at index i belongs to the
        // look at index i.
        for (const CharacterLook& look : characterLooks()) all.push_back(buildCharacterTemplate(look));
        return all;
    }();
    std::vector<TemplatePtr> shownAnimals = [] {
        // The scope in the initialiser above ended with its lambda, so this list needs one of its
        // own.
        MeshDetailScope full(1);
        return animalTemplates();
    }();
};

/// One set for each mesh detail a process builds at (one, in the game).
const SharedTemplates& sharedTemplates() {
    // Sets are held by pointer and never erased, so a reference handed out stays valid when
    // another scale adds its own set. The key is the exact float: scales of 1 and 0.5 give two
    // full sets.
    static std::map<float, std::unique_ptr<const SharedTemplates>> sets;
    // Looking up a new scale inserts an empty pointer, and the reference lets the next line fill
    // that same slot. Should a builder throw, the slot stays empty and the next call tries again.
    auto& t = sets[meshDetailScale()];
    if (!t) t = std::make_unique<const SharedTemplates>();
    return *t;
}

}  // namespace

// Both platforms' unit ids are handed over, with no choice between them made here. The format
// managers are filled in first and linked to the front last.
GameObject& buildAdManager(World& world, const AdSettings& settings) {
    GameObject& obj = world.createObject("AdManager");
    AdManager& ads = obj.addComponent<AdManager>();
    auto& banner = obj.addChild("Ad_BannerManager").addComponent<Ad_BannerManager>();
    banner.Android_Banner = settings.banner.android;
    banner.ios_Banner = settings.banner.ios;
    banner.testDevices = settings.testDevices;
    auto& rectangle = obj.addChild("Ad_RectangleManager").addComponent<Ad_RectangleManager>();
    // The rectangle's fields bear the same names as the banner's but take the rectangle units, so
    // keep the two blocks apart when editing.
    rectangle.Android_Banner = settings.rectangle.android;
    rectangle.ios_Banner = settings.rectangle.ios;
    rectangle.testDevices = settings.testDevices;
    auto& inste = obj.addChild("Ad_InsteManager").addComponent<Ad_InsteManager>();
    inste.Android_Interstitial = settings.interstitial.android;
    inste.ios_Interstitial = settings.interstitial.ios;
    inste.testDevices = settings.testDevices;
    auto& rewarded = obj.addChild("Ad_RewardedAdManager").addComponent<Ad_RewardedAdManager>();
    rewarded.Android_Reward = settings.reward.android;
    rewarded.ios_Reward = settings.reward.ios;
    rewarded.testDevices = settings.testDevices;
    ads.bannerManager = banner.refAs<Ad_BannerManager>();
    ads.rectangleManager = rectangle.refAs<Ad_RectangleManager>();
    ads.insteManager = inste.refAs<Ad_InsteManager>();
    ads.rewardedAdManager = rewarded.refAs<Ad_RewardedAdManager>();
    return obj;
}

void buildMainScene(World& world, const MainSceneContent& content) {
    const SharedTemplates& tpl = sharedTemplates();

    // The singletons first: they wake in creation order, and the stage manager must wake
    // before the skin manager, which calls into it.
    GameObject& managerObj = world.createObject("StageManager");
    // Added now to fix its place in the waking order, but filled in further down, once the objects
    // it refers to exist. This relies on nothing waking before the function returns.
    StageManager& m = managerObj.addComponent<StageManager>();
    GameObject& skinObj = world.createObject("SkinManager");
    SkinManager& skins = skinObj.addComponent<SkinManager>();
    buildAdManager(world, content.ads);
    world.createObject("FirebaseManager").addComponent<FirebaseManager>();
    world.createObject("SoundManager").addComponent<SoundManager>();

    const Diorama room = buildDiorama(world);
    GameObject& stage = world.createObject("Stage");
    GameObject& enemy = world.createObject("Enemy");
    GameObject& fx = world.createObject("Fx");
    GameObject& entity = world.createObject("Entity");
    const MainInterface ui = buildMainInterface(world, content.debug);

    m.mainCam = room.camera;
    m.Entity = entity.ref();
    m.Stage = stage.ref();
    m.mainCanvas = ui.canvas;
    m.Enemy = enemy.ref();
    // Called outside any full-detail scope, unlike the shownAnimals list that goes to the skin
    // screen below.
    m.enemyList = animalTemplates();  // small in play: cut for the scene's pixels
    m.visualPattern = visualPatterns();
    m.excellentPanel = ui.excellentPanel;
    m.clearPanel = ui.clearPanel;
    m.coinTrn = ui.coinTrn;
    m.coinIcon = ui.coinIcon;
    m.coinText = ui.coinText;
    m.coinFxContainer = ui.coinFxContainer;
    m.coinFx = ui.coinFx;
    m.continueBtn = ui.continueBtn;
    m.nextUnlockPnl = ui.nextUnlockPnl;
    m.midWall = room.midWall;
    m.meshBG = room.background;
    m.meshWall = room.walls;
    m.matCeiling = room.ceiling;
    // These two materials come from stageMaterials(), while the ones around them belong to the
    // room just built.
    m.matDodai = stageMaterials().dodai;
    m.matFixedBase = stageMaterials().fixedBase;
    m.matSeaWater = room.seaWater;
    m.matSeaBottom = room.seaBottom;
    m.seaWaterObj = room.seaWaterObj;
    m.stageNumText = ui.stageNumText;
    m.restartBtn = ui.restartBtn;
    m.skinBtn = ui.skinBtn;
    m.skinBtnBadge = ui.skinBtnBadge;
    m.confettiExp = tpl.confetti;
    m.fadePanel = ui.fadePanel;
    m.DebNextBtn = ui.debNextBtn;
    m.DebPrevBtn = ui.debPrevBtn;
    m.DebNext10Btn = ui.debNext10Btn;
    m.DebPrev10Btn = ui.debPrev10Btn;
    m.bloodFx = tpl.bite;
    m.fadeTime = 0.5f;
    m.Fx = fx.ref();
    // The drag guide is at index 0 and the tap hint at index 1.
    m.tutorialPrefab = {tpl.dragGuide, tpl.tapHint};
    m.stageList = content.stageList;
    m.startStageOverride = content.startStage;
    buildSkinScreen(world, skins, {tpl.characters, tpl.shownAnimals});

    if (GameObject* canvas = ui.canvas.get()) {
        SettingsPanelCtrl& settings = canvas->addComponent<SettingsPanelCtrl>();
        settings.openBtn = ui.settingsBtn;
        settings.closeBtn = ui.settingsCloseBtn;
        settings.panel = ui.settingsPanel;
        // Must follow the row order of settingSwitches, since the two are paired by index: i = 1
        // joins Setting::Music to the second row. The loop runs to the size of settingSwitches, so
        // a fourth row needs a fourth entry here, or the read goes past the end.
        const Setting order[] = {Setting::Sound, Setting::Music, Setting::Vibration};
        for (size_t i = 0; i < ui.settingSwitches.size(); ++i) {
            const SettingSwitch& s = ui.settingSwitches[i];
            settings.switches.push_back({order[i], s.toggle, s.knob, s.knobOff, s.knobOn});
        }
    }

    // The clear panel's continue button advances; the manager's other buttons it wires itself.
    if (ui::Button* next = ui.continueBtn.get())
        next->onClick()
            .subscribe([] {
                // The manager is looked up at each press instead of being captured, so the handler
                // holds no pointer to it, and a press while there is no instance does nothing.
                if (StageManager::Instance) StageManager::Instance->gotoNextBtnPressed();
            })
            .addTo(*next);
}

}  // namespace tumble
