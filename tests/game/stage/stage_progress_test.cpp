// The stage manager's bookkeeping on a bare world: the looping rule, the debug keys and
// what they store, the camera depth by screen shape, and the wallet. Stages here are empty
// templates with only a stage controller; the playable flow is tested in stage_flow_test.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "engine/platform/memory_preferences.h"
#include "engine/render/camera.h"
#include "game/skins/skin_manager.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_number.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

// Runs the stage manager and the wallet against an in-memory store, so that numbering and saving
// can be checked without playing. ManagerWorld registers the store, writes a stage number if one
// is given, and only then adds the manager, which reads it. The parent object and the templates
// are filled in next, and the closing step loads the stage. Tests then call the manager, step once
// so that the old stage leaves, and compare the current number, the stored number and the loaded
// template's name. The wallet tests follow the same order: store first, component second.
struct ManagerWorld : test::TestWorld {
    Preferences& prefs;
    StageManager* manager = nullptr;

    explicit ManagerWorld(int templates = 166, std::optional<int> storedStage = std::nullopt)
        : prefs(world.addService<Preferences>(std::make_unique<MemoryPreferences>())) {
        // Without a number the key stays absent, which differs from a stored 0: the fresh-start
        // test checks that nothing has been written.
        if (storedStage) prefs.setInt("STAGE_CURRNET", *storedStage);
        GameObject& stage = world.createObject("Stage");
        GameObject& obj = world.createObject("StageManager");
        StageManager& m = obj.addComponent<StageManager>();
        manager = &m;
        m.Stage = stage.ref();
        for (int i = 0; i < templates; ++i)
            m.stageList.push_back(makeTemplate("stage" + std::to_string(i),
                                               [](GameObject& root) { root.addComponent<StageCtrl>(); }));
        // Loading happens in this frame, after Stage and the templates are in place; stepping
        // earlier would leave the manager with nothing to load.
        step();
    }
    std::string loadedName() const {
        return manager->crntStage ? manager->crntStage->gameObject().name() : std::string("none");
    }
};

TEST(StageLoop, FirstFivePlayOnceThenTheRestRepeats) {
    ManagerWorld w;
    // With 166 templates, 0 to 4 play once and the other 161 repeat, so a later number n maps to 5
    // + (n - 5) % 161. For 170 that is 5 + 165 % 161 = 9; 326 gives the last template, 165, and
    // 327 starts again at 5.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {5, 5}, {165, 165}, {166, 5}, {170, 9}, {326, 165}, {327, 5}};
    for (auto [stage, index] : cases) EXPECT_EQ(w.manager->getLoadStageID(stage), index) << "stage " << stage;
}

TEST(StageLoop, StartsFromTheStoredStageAndLoadsItsTemplate) {
    ManagerWorld w(166, 170);
    // The number itself is not folded into the catalogue: it stays 170, for the label and the
    // store, and only the template lookup turns it into 9.
    EXPECT_EQ(w.manager->crntStageID, 170);
    EXPECT_EQ(w.loadedName(), "stage9");
}

TEST(StageLoop, AShortCatalogueNeverIndexesPastItsEnd) {
    // Three templates are fewer than the five that play once, so there is no repeating part to
    // take a remainder over. Only the valid range is checked, not which stage is chosen.
    ManagerWorld w(3);
    for (int stage : {0, 2, 3, 7, 100}) {
        int index = w.manager->getLoadStageID(stage);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3) << "stage " << stage;
    }
}

TEST(StageDebugKeys, MoveTheStageNumberAndStoreIt) {
    struct Case {
        int from;
        const char* key;
        int to;
    };
    // Going back stops at 0, so 7 less 10 gives 0. Going forward is not held to the 166 templates:
    // 160 and 10 give 170, which then loads stage9.
    const Case cases[] = {{0, "prev", 0}, {7, "prev10", 0}, {160, "next10", 170}, {3, "next", 4}, {12, "prev10", 2}};
    for (const Case& c : cases) {
        ManagerWorld w(166, c.from);
        w.manager->DebugBtn(c.key);
        w.step();
        EXPECT_EQ(w.manager->crntStageID, c.to) << c.key << " from " << c.from;
        EXPECT_EQ(w.prefs.getInt("STAGE_CURRNET", -1), c.to);
        EXPECT_EQ(w.loadedName(), "stage" + std::to_string(w.manager->getLoadStageID(c.to)));
        // The step above lets the old stage leave its parent, so exactly one child must remain
        // even where the number did not change.
        EXPECT_EQ(w.world.find("Stage")->childCount(), 1u) << "the old stage is gone";
    }
}

TEST(StageNumberRange, AStoredNumberOutsideTheRangeIsReadAsTheNearestAndLogged) {
    struct Case {
        int stored, read;
    };
    // These are the first number below the range, both ends of int, and the last valid number,
    // which must be accepted as it is.
    const Case cases[] = {{-1, 0}, {INT_MIN, 0}, {INT_MAX, kLastStageID}, {kLastStageID, kLastStageID}};
    for (const Case& c : cases) {
        ManagerWorld w(166, c.stored);
        EXPECT_EQ(w.manager->crntStageID, c.read) << "stored " << c.stored;
        EXPECT_EQ(w.loadedName(), "stage" + std::to_string(w.manager->getLoadStageID(c.read)));
        // The two sides are compared as booleans: the error must be logged when the number was
        // corrected and must be absent when it was valid, as in the last case.
        EXPECT_EQ(w.log.contains("stored stage number " + std::to_string(c.stored) + " (STAGE_CURRNET) lies outside 0..",
                                 LogLevel::Error),
                  c.stored != c.read)
            << "stored " << c.stored;
        EXPECT_EQ(w.prefs.getInt("STAGE_CURRNET", 0), c.stored) << "reading alone stores nothing";
    }
}

TEST(StageNumberRange, AdvancingFromTheLastNumberNeverWraps) {
    const std::pair<const char*, std::function<void(StageManager&)>> moves[] = {
        {"next stage", [](StageManager& m) { m.gotoNextStage(); }},
        {"next", [](StageManager& m) { m.DebugBtn("next"); }},
        {"next10", [](StageManager& m) { m.DebugBtn("next10"); }}};
    for (const auto& [what, move] : moves) {
        // Starting one below the last number, the first move reaches it and the second has to stay
        // there. The last number is 2147483637, ten below INT_MAX, so even a step of 10 from it
        // still fits in an int.
        ManagerWorld w(166, kLastStageID - 1);
        move(*w.manager);
        move(*w.manager);
        w.step();
        EXPECT_EQ(w.manager->crntStageID, kLastStageID) << what;
        EXPECT_EQ(w.prefs.getInt("STAGE_CURRNET", 0), kLastStageID) << what;
        EXPECT_EQ(w.loadedName(), "stage" + std::to_string(w.manager->getLoadStageID(kLastStageID)));
        EXPECT_TRUE(w.log.contains("stage number 2147483637 is the last; it is played again")) << what;
    }
}

TEST(StageDebugKeys, AnUnknownKeyChangesNothing) {
    ManagerWorld w(166, 4);
    w.manager->DebugBtn("last");
    w.step();
    EXPECT_EQ(w.manager->crntStageID, 4);
    EXPECT_EQ(w.loadedName(), "stage4");
}

TEST(StageProgress, RestartKeepsTheStoredNumberAndAdvancingWritesItFirst) {
    ManagerWorld w(166);
    EXPECT_FALSE(w.prefs.hasKey("STAGE_CURRNET")) << "a fresh start stores nothing";
    w.manager->restartStage(true, false);
    w.step();
    EXPECT_FALSE(w.prefs.hasKey("STAGE_CURRNET"));
    w.manager->gotoNextStage();
    // The store is read before the next frame: the number is saved within the call, and the new
    // stage is checked only after the step.
    EXPECT_EQ(w.prefs.getInt("STAGE_CURRNET", -1), 1);
    w.step();
    EXPECT_EQ(w.loadedName(), "stage1");
}

TEST(StageProgress, AStartOverrideIsNotStoredUntilTheNumberChanges) {
    test::TestWorld t;
    auto& prefs = t.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
    prefs.setInt("STAGE_CURRNET", 2);
    // Inside a scene build the manager wakes after its fields are set, as the game does it.
    StageManager* m = nullptr;
    // ManagerWorld does not fit here, because it adds the manager outside a scene build, where it
    // would wake before the override could be set.
    t.world.loadScene({"Main", [&](World& w) {
                           GameObject& stage = w.createObject("Stage");
                           GameObject& obj = w.createObject("StageManager");
                           m = &obj.addComponent<StageManager>();
                           m->Stage = stage.ref();
                           m->startStageOverride = 7;
                           for (int i = 0; i < 10; ++i)
                               m->stageList.push_back(makeTemplate(
                                   "stage" + std::to_string(i), [](GameObject& root) { root.addComponent<StageCtrl>(); }));
                       }});
    t.step();
    // The pointer is set inside the scene's build function, so this also shows that the build has
    // run before the pointer is used.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->crntStageID, 7);
    EXPECT_EQ(prefs.getInt("STAGE_CURRNET", -1), 2);
    m->DebugBtn("next");
    // The new number counts on from the override, 7 + 1 = 8, and not from the stored 2, which it
    // replaces.
    EXPECT_EQ(prefs.getInt("STAGE_CURRNET", -1), 8);
}

TEST(StageCamera, DepthFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float z;
    };
    // The height to width ratios are 2 and about 2.17 for the far depth, and about 1.78 for both
    // near cases. Two sizes of one shape must give the same depth, so the ratio decides and not
    // the pixel count.
    const Case cases[] = {{1080, 2160, -105}, {1080, 2340, -105}, {1080, 1920, -87}, {720, 1280, -87}};
    for (const Case& c : cases) {
        ManagerWorld w(6);
        GameObject& camObj = w.world.createObject("Main Camera");
        // The starting z of -50 matches neither expected depth, so the call must really set it,
        // while x and y have to come through unchanged.
        camObj.transform().setPosition({0.5f, 1.4f, -50});
        Camera& cam = camObj.addComponent<Camera>();
        cam.setScreenSize(c.w, c.h);
        w.manager->mainCam = cam.refAs<Camera>();
        w.manager->setCameraSize();
        EXPECT_EQ(camObj.transform().position(), vec3(0.5f, 1.4f, c.z)) << c.w << "x" << c.h;
    }
}

TEST(Wallet, SpendsOnlyWhatItHasAndStoresEveryChange) {
    test::TestWorld t;
    auto& prefs = t.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
    prefs.setInt("COIN_NUM", 99);
    SkinManager& skins = t.world.createObject("SkinManager").addComponent<SkinManager>();
    EXPECT_EQ(skins.coinNum, 99);
    // A price above the balance is refused whole: 99 coins stay 99. One more coin makes exactly
    // 100, which is enough and leaves 0.
    EXPECT_FALSE(skins.useCoin(100));
    EXPECT_EQ(skins.coinNum, 99);
    skins.addCoin(1);
    EXPECT_TRUE(skins.useCoin(100));
    EXPECT_EQ(skins.coinNum, 0);
    skins.addStageClearCoin();
    EXPECT_EQ(skins.coinNum, 100);
    EXPECT_EQ(prefs.getInt("COIN_NUM", -1), 100);
}

TEST(Wallet, AFullBalanceStaysFullOnAClear) {
    test::TestWorld t;
    auto& prefs = t.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
    // The reward of 100 would pass INT_MAX by 50. The sum must stop at INT_MAX instead of
    // overflowing, and that capped value is what gets stored.
    prefs.setInt("COIN_NUM", INT_MAX - 50);
    SkinManager& skins = t.world.createObject("SkinManager").addComponent<SkinManager>();
    skins.addStageClearCoin();
    EXPECT_EQ(skins.coinNum, INT_MAX);
    EXPECT_EQ(prefs.getInt("COIN_NUM", -1), INT_MAX);
}

}  // namespace
}  // namespace tumble
