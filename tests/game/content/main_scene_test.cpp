// The main scene as the game builds it: every reference the stage manager drives is there,
// the camera frames the play area as designed, the interface keeps clear of the screen's
// edges, notches and the banner, the sea catches a falling body, the effects end in time,
// and the window shows a finished picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"
#include "engine/render/window_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "game/app/install_services.h"
#include "game/content/effects.h"
#include "game/content/main_scene.h"
#include "game/mechanics/sea_trigger_ctrl.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

/// A stage with only a controller and a start point: enough for the manager to load.
TemplatePtr bareStage() {
    return makeTemplate("bare_stage", [](GameObject& root) {
        root.addComponent<StageCtrl>();
        root.addChild("_Start").transform().setLocalPosition({-2, 1, 0});
    });
}

/// A headless world with the services the game installs, the main scene loaded on a screen
/// of the given size and one frame run.
struct MainSceneWorld : test::TestWorld {
    explicit MainSceneWorld(bool debug = false, vec2 screen = {1080, 1920}) {
        world.addService<Preferences>(std::make_unique<MemoryPreferences>());
        world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
        world.addService<PointerInput>(std::make_unique<PointerInput>());
        world.addService<EventSystem>(std::make_unique<EventSystem>(world));
        ui::screen(world).setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        MainSceneContent content;
        content.stageList = {bareStage()};
        content.debug = debug;
        world.loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
        step();
    }
    StageManager& manager() const { return *StageManager::Instance; }
};

TEST(MainScene, EveryReferenceOfTheStageManagerIsSet) {
    MainSceneWorld w;
    ASSERT_TRUE(StageManager::Instance);
    StageManager& m = w.manager();
    const std::pair<const char*, bool> refs[] = {
        {"mainCam", bool(m.mainCam)},         {"Entity", bool(m.Entity)},
        {"Stage", bool(m.Stage)},             {"mainCanvas", bool(m.mainCanvas)},
        {"Enemy", bool(m.Enemy)},             {"excellentPanel", bool(m.excellentPanel)},
        {"clearPanel", bool(m.clearPanel)},   {"coinTrn", bool(m.coinTrn)},
        {"coinIcon", bool(m.coinIcon)},       {"coinText", bool(m.coinText)},
        {"coinFxContainer", bool(m.coinFxContainer)}, {"continueBtn", bool(m.continueBtn)},
        {"midWall", bool(m.midWall)},         {"meshBG", bool(m.meshBG)},
        {"matCeiling", bool(m.matCeiling)},   {"matDodai", bool(m.matDodai)},
        {"matFixedBase", bool(m.matFixedBase)},
        {"matSeaWater", bool(m.matSeaWater)}, {"matSeaBottom", bool(m.matSeaBottom)},
        {"seaWaterObj", bool(m.seaWaterObj)}, {"stageNumText", bool(m.stageNumText)},
        {"restartBtn", bool(m.restartBtn)},   {"skinBtn", bool(m.skinBtn)},
        {"skinBtnBadge", bool(m.skinBtnBadge)}, {"confettiExp", bool(m.confettiExp)},
        {"fadePanel", bool(m.fadePanel)},     {"DebNextBtn", bool(m.DebNextBtn)},
        {"DebPrevBtn", bool(m.DebPrevBtn)},   {"DebNext10Btn", bool(m.DebNext10Btn)},
        {"DebPrev10Btn", bool(m.DebPrev10Btn)}, {"bloodFx", bool(m.bloodFx)},
        {"Fx", bool(m.Fx)},
    };
    for (auto [name, set] : refs) EXPECT_TRUE(set) << name;
    ASSERT_EQ(m.coinFx.size(), 10u);
    for (auto& c : m.coinFx) EXPECT_TRUE(c && c->parent() == m.coinFxContainer.get());
    ASSERT_EQ(m.meshWall.size(), 2u);
    for (auto& wall : m.meshWall) EXPECT_TRUE(wall && wall.get() != m.meshBG.get());
    ASSERT_EQ(m.tutorialPrefab.size(), 2u);
    EXPECT_TRUE(m.tutorialPrefab[0] && m.tutorialPrefab[1] && m.tutorialPrefab[0] != m.tutorialPrefab[1]);
    EXPECT_EQ(m.stageList.size(), 1u);
    EXPECT_FLOAT_EQ(m.fadeTime, 0.5f);

    // The containers are top-level objects, the stage one at the origin, and the first stage
    // was loaded into it with the character.
    for (const char* name : {"Stage", "Enemy", "Fx", "Entity"}) {
        GameObject* o = w.world.find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->parent(), nullptr) << name;
    }
    EXPECT_EQ(m.Stage->transform().position(), vec3(0));
    EXPECT_TRUE(m.crntStage);
    EXPECT_EQ(m.stageNumText->text(), "STAGE 1");
    EXPECT_TRUE(SkinManager::Instance);
    EXPECT_FALSE(w.log.contains("", LogLevel::Error)) << "the scene logged an error";

    // The clear panel is found by its path, as a reloaded scene finds it; the panels start
    // hidden, the fade transparent and letting presses through.
    EXPECT_EQ(w.world.find("Canvas/ClearPanel"), m.clearPanel.get());
    EXPECT_FALSE(m.clearPanel->activeSelf());
    EXPECT_FALSE(m.excellentPanel->activeSelf());
    EXPECT_FALSE(m.fadePanel->gameObject().activeSelf());
    EXPECT_EQ(m.fadePanel->alpha(), 0.0f);
    EXPECT_FALSE(m.fadePanel->blocksRaycasts());
    EXPECT_TRUE(m.midWall->activeInHierarchy());
    // The theme recolours these: they must be the materials the renderers draw with.
    EXPECT_EQ(m.seaWaterObj->getComponent<MeshRenderer>()->sharedMaterial(), m.matSeaWater);
    EXPECT_TRUE(m.matSeaWater->transparent());
    EXPECT_TRUE(m.matSeaBottom->transparent()) << "the water theme makes the sea bottom vanish";
}

TEST(MainScene, DebugButtonsShowOnlyInADebugBuild) {
    for (bool debug : {false, true}) {
        MainSceneWorld w(debug);
        StageManager& m = w.manager();
        for (auto* b : {&m.DebNextBtn, &m.DebPrevBtn, &m.DebNext10Btn, &m.DebPrev10Btn})
            EXPECT_EQ((*b)->gameObject().activeInHierarchy(), debug) << (*b)->gameObject().name();
    }
}

TEST(MainScene, ThePlayCameraFramesThePlayAreaOnAPortraitPhone) {
    MainSceneWorld w;
    Camera& cam = *w.manager().mainCam;
    EXPECT_EQ(cam.gameObject().parent()->name(), "CameraRig");
    EXPECT_EQ(cam.transform().localPosition(), vec3(0, 1.4f, -87));
    EXPECT_EQ(Camera::main(w.world), &cam);
    cam.setScreenSize(1080, 1920);
    const float depth = 87;  // the play plane z = 0
    vec3 left = cam.screenToWorldPoint({0, 960, depth});
    vec3 right = cam.screenToWorldPoint({1080, 960, depth});
    vec3 top = cam.screenToWorldPoint({540, 1920, depth});
    vec3 bottom = cam.screenToWorldPoint({540, 0, depth});
    EXPECT_NEAR(left.x, -3.35f, 0.01f);
    EXPECT_NEAR(right.x, 3.35f, 0.01f);
    EXPECT_NEAR(left.z, 0, 1e-3f);
    EXPECT_NEAR(top.y, 7.36f, 0.02f);
    EXPECT_NEAR(bottom.y, -4.56f, 0.02f);
    EXPECT_NEAR(cam.fieldOfView(), 7.83f, 0.01f);
}

// The camera knows the screen's shape from the start, so the stage manager's first look at
// it moves the camera back on a phone twice as tall as it is wide.
TEST(MainScene, ATallPhoneGetsTheFartherCameraFromTheFirstFrame) {
    const std::pair<vec2, float> cases[] = {{{1080, 1920}, -87}, {{720, 1280}, -87}, {{1080, 2340}, -105}};
    for (auto [screen, z] : cases) {
        MainSceneWorld w(false, screen);
        EXPECT_FLOAT_EQ(w.manager().mainCam->transform().position().z, z) << screen.x << "x" << screen.y;
    }
}

// Every control of the top bar and the clear panel lies on the screen and inside its safe
// area, and the clear panel keeps the banner's strip at the bottom free.
TEST(MainScene, TheInterfaceFitsTheScreenAndItsSafeArea) {
    struct Case {
        vec2 screen;
        std::optional<ui::UiRect> safe;  // pixels, y up
    };
    const Case cases[] = {
        {{1080, 1920}, std::nullopt},
        {{720, 1280}, std::nullopt},
        {{1080, 2340}, ui::UiRect{0, 60, 1080, 2190}},  // a notch at the top, a bar at the bottom
    };
    for (const Case& c : cases) {
        MainSceneWorld w(true, c.screen);
        if (c.safe) ui::screen(w.world).setSafeArea(*c.safe);
        StageManager& m = w.manager();
        m.clearPanel->setActive(true);
        m.nextUnlockPnl->setActive(true);
        ui::rectOf(*m.clearPanel).canvas()->updateLayout();  // as drawing and hit tests do
        const ui::UiRect safe = ui::screen(w.world).safeArea();
        auto inside = [&](GameObject& o) {
            ui::UiRect r = ui::rectOf(o).screenRect();
            return r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.width <= safe.x + safe.width + 0.5f &&
                   r.y + r.height <= safe.y + safe.height + 0.5f;
        };
        const std::string on = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        GameObject* settings = w.world.find("Canvas/SettingsArea/SettingsBtn");
        ASSERT_TRUE(settings);
        for (GameObject* o : {&m.restartBtn->gameObject(), &m.skinBtn->gameObject(), &m.stageNumText->gameObject(),
                              &m.DebPrev10Btn->gameObject(), &m.DebNext10Btn->gameObject(), m.coinTrn.get(),
                              &m.continueBtn->gameObject(), settings})
            EXPECT_TRUE(inside(*o)) << o->path() << " on " << on;
        // The banner is 150 units of the 1080-wide canvas high.
        const float banner = 150 * c.screen.x / 1080;
        EXPECT_GT(ui::rectOf(m.continueBtn->gameObject()).screenRect().y, safe.y + banner) << on;
        // The cog clears the banner, and the clear panel, whose card reaches down to it, is
        // drawn over it.
        EXPECT_GT(ui::rectOf(*settings).screenRect().y, safe.y + banner) << on;
        GameObject& canvas = *m.mainCanvas;
        auto order = [&](const GameObject* o) {
            for (size_t i = 0; i < canvas.childCount(); ++i)
                if (&canvas.child(i) == o) return static_cast<int>(i);
            return -1;
        };
        EXPECT_LT(order(settings->parent()), order(m.clearPanel.get())) << on;
        EXPECT_GE(order(settings->parent()), 0) << on;
        // The caption and the debug row do not cover each other or the corner buttons.
        ui::UiRect caption = ui::rectOf(m.stageNumText->gameObject()).screenRect();
        ui::UiRect restart = ui::rectOf(m.restartBtn->gameObject()).screenRect();
        ui::UiRect debug = ui::rectOf(m.DebPrev10Btn->gameObject()).screenRect();
        EXPECT_GT(caption.x, restart.x + restart.width) << on;
        EXPECT_LT(debug.y + debug.height, caption.y) << on;
        // The medium rectangle ad, centred in the safe area, leaves the card's counter,
        // strip and button in sight, and the card's ribbon leaves the caption.
        const float perDp = std::min(c.screen.x, c.screen.y) / 360;
        const vec2 ad(300 * perDp, 250 * perDp);
        const float adBottom = safe.y + (safe.height - ad.y) / 2, adTop = adBottom + ad.y;
        ui::UiRect counter = ui::rectOf(*m.coinTrn).screenRect();
        ui::UiRect strip = ui::rectOf(*m.nextUnlockPnl).screenRect();
        ui::UiRect next = ui::rectOf(m.continueBtn->gameObject()).screenRect();
        ui::UiRect ribbon = ui::rectOf(*w.world.find("Canvas/ClearPanel/SafeArea/Card/Ribbon")).screenRect();
        EXPECT_GT(counter.y, adTop) << on;
        EXPECT_LT(strip.y + strip.height, adBottom) << on;
        EXPECT_LT(next.y + next.height, adBottom) << on;
        EXPECT_LT(ribbon.y + ribbon.height, caption.y) << on;
    }
}

// The clear panel's coins fly by their transforms' world positions; placed that way on the
// icon's, each must show on the icon itself.
TEST(MainScene, ACoinMovedToTheIconsWorldPositionLandsOnTheIcon) {
    MainSceneWorld w;
    StageManager& m = w.manager();
    m.clearPanel->setActive(true);
    m.coinFxContainer->setActive(true);
    for (auto& coin : m.coinFx) coin->transform().setPosition(m.coinIcon->transform().position());
    ui::rectOf(*m.clearPanel).canvas()->updateLayout();
    const vec2 icon = ui::rectOf(*m.coinIcon).canvasPosition();
    for (auto& coin : m.coinFx) {
        vec2 at = ui::rectOf(*coin).canvasPosition();
        EXPECT_NEAR(at.x, icon.x, 0.5f) << coin->name();
        EXPECT_NEAR(at.y, icon.y, 0.5f) << coin->name();
    }
}

// A body on the pelvis layer dropped from the stage lands in the sea trigger anywhere across
// the stage's width, and the stage manager hears of it.
TEST(MainScene, ALaterSceneSharesTheInterfacesPicturesInsteadOfPaintingThemAgain) {
    auto pictures = [](const MainSceneWorld& w) {
        std::vector<std::pair<std::string, std::shared_ptr<Texture>>> out;
        for (ui::Image* img : w.manager().mainCanvas->getComponentsInChildren<ui::Image>(true))
            if (img->sprite().texture) out.emplace_back(img->gameObject().name(), img->sprite().texture);
        return out;
    };
    // The first scene's textures stay alive, so a repainted one cannot reuse their address.
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> first;
    { first = pictures(MainSceneWorld()); }
    const MainSceneWorld again;
    const auto second = pictures(again);
    ASSERT_EQ(second.size(), first.size());
    ASSERT_GT(first.size(), 20u);  // icons, star, coins, faces and lips of the buttons
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].second, first[i].second) << first[i].first;
}

TEST(MainScene, TheSeaCatchesTheCharactersPelvisAcrossTheStage) {
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        MainSceneWorld w;
        GameObject& ball = w.world.createObject("pelvis");
        ball.setLayer(PhysicsLayers::kPlayerPelvis);
        ball.transform().setPosition({x, 2, 0});
        ball.addComponent<SphereCollider>(0.15f);
        ball.addComponent<Rigidbody>(1.0f);
        ASSERT_FALSE(w.manager().isDroppedIntoSea);
        w.simulate(2.0);
        EXPECT_TRUE(w.manager().isDroppedIntoSea) << "x " << x;
    }
}

// Both effects play as soon as they are cloned, from where they are cloned, and every
// particle is gone well before the 5 s after which the bite effect is removed.
TEST(MainScene, EffectsPlayWhereClonedAndEndInTime) {
    for (const TemplatePtr& tpl : {buildConfettiTemplate(), buildBiteEffectTemplate()}) {
        test::TestWorld w;
        GameObject& fx = w.world.instantiate(*tpl, nullptr, {0, 6, 0});
        auto bursts = fx.getComponentsInChildren<ParticleBurst>();
        ASSERT_FALSE(bursts.empty()) << tpl->name();
        for (ParticleBurst* b : bursts) {
            ASSERT_FALSE(b->particles().empty()) << tpl->name();
            EXPECT_EQ(b->particles().front().position, vec3(0, 6, 0)) << tpl->name();
        }
        w.simulate(4.5);
        for (ParticleBurst* b : bursts) EXPECT_FALSE(b->isPlaying()) << tpl->name();
    }
}

// The real window on the offscreen driver shows the room and the interface: not a blank or
// flat frame, the white caption at the top, the framed play area, within the draw budget.
TEST(MainSceneScreenshot, TheWindowShowsTheRoomAndTheInterface) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RecordingLog log;
    AppOptions options;
    const long frames = 10;
    options.frames = frames;
    std::string error;
    auto app = App::create(options, log, &error);
    ASSERT_TRUE(app) << error;
    Image shot;
    int drawCalls = 0;
    {
        World world(&log);
        installServices(world, *app, log, std::make_unique<MemoryPreferences>(), 7);
        ASSERT_NE(world.service<Renderer>(), nullptr);
        app->beforePresent().connect([&] {
            if (app->framesRun() == frames) shot = captureWindow(app->pixelWidth(), app->pixelHeight());
        });
        MainSceneContent content;
        content.stageList = {bareStage()};
        world.loadScene({"Main", [content](World& w) { buildMainScene(w, content); }});
        app->run(world);
        drawCalls = world.service<Renderer>()->stats().drawCalls;
    }
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_GT(drawCalls, 8);
    EXPECT_LE(drawCalls, 150);
    EXPECT_FALSE(log.contains("GL error", LogLevel::Error));

    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const std::uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
            ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    EXPECT_GT(colours.size(), 40u) << "a blank or flat frame";

    // "STAGE 1" in white at the top centre.
    int white = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 170; x < 370; ++x) {
            Color c = shot.pixel(x, y);
            white += c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
        }
    EXPECT_GT(white, 300) << "the caption is missing";
    // The side walls frame the play area: the screen's edge columns at mid height are wall,
    // not the back wall seen past it, and differ from the middle of the room.
    Color edge = shot.pixel(2, 480), middle = shot.pixel(270, 480);
    EXPECT_GT(std::abs(edge.r - middle.r) + std::abs(edge.g - middle.g) + std::abs(edge.b - middle.b), 0.03f);
    // The water at the bottom is blue.
    Color sea = shot.pixel(270, 950);
    EXPECT_GT(sea.b, sea.r + 0.15f) << "no sea at the bottom";
}

}  // namespace
}  // namespace tumble
