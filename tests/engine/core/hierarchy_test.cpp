/*
 * Checks the object tree of a world: how transforms compose down a chain of parents, what
 * reparenting keeps, how objects and components are looked up, how messages report a missing
 * receiver, and how singletons and scene loads treat surviving objects. Each test builds its own
 * TestWorld, so the singleton instance is the one piece of state reaching beyond a world, and it
 * has to empty when that world goes. Destruction, and a load requested during a frame, take effect
 * at the frame's end, which is why some tests step the world before looking at the result.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace tumble {
namespace {

// Compares component by component within eps; results that went through angles need a wider one
// than the default.
void expectNear(vec3 a, vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesComposeThroughTheChainIncludingMirroring) {
    test::TestWorld tw;
    GameObject& stage = tw.world.createObject("stage");
    GameObject& platforms = stage.addChild("platforms");
    GameObject& base = platforms.addChild("base");
    stage.transform().setLocalPosition({0, 1, 0});
    platforms.transform().setLocalScale({-1, 1, 1});  // a stage mirrored left to right
    base.transform().setLocalPosition({1.5f, 0.5f, 0});
    // The mirror turns the local x of 1.5 into -1.5, and the stage adds its height of 1 to 0.5.
    expectNear(base.transform().position(), {-1.5f, 1.5f, 0});

    // Setting a world position has to undo the whole chain: y is 2 - 1 = 1, and x is 2 / -1 = -2
    // through the mirror.
    base.transform().setPosition({2, 2, 0});
    expectNear(base.transform().localPosition(), {-2, 1, 0});
    expectNear(platforms.transform().inverseTransformPoint({2, 2, 0}), {-2, 1, 0});

    // Moving an ancestor moves the cached world position of every descendant.
    stage.transform().setLocalPosition({0, 3, 0});
    // The local position is still (-2, 1, 0), so x mirrors back to 2 and y is 1 + 3 = 4.
    expectNear(base.transform().position(), {2, 4, 0});
}

TEST(Transform, RotationsComposeAndEulerRoundTrips) {
    test::TestWorld tw;
    GameObject& outer = tw.world.createObject("outer");
    GameObject& inner = outer.addChild("inner");
    outer.transform().setEulerAngles({0, 90, 0});
    inner.transform().setLocalPosition({0, 0, 1});
    // A quarter turn about y carries the +z axis onto +x.
    expectNear(inner.transform().position(), {1, 0, 0});
    inner.transform().setEulerAngles({0, 180, 0});
    // The world angle of 180 less the parent's 90 leaves 90 as the local one.
    expectNear(inner.transform().localEulerAngles(), {0, 90, 0}, 1e-3f);

    // Angles must come back in the range from 0 up to 360: 270 and 350 are expected as they went
    // in, not as -90 and -10.
    for (vec3 e : {vec3(0, 270, 0), vec3(30, 45, 60), vec3(350, 10, 5)})
        expectNear(toEulerDegrees(eulerDegrees(e)), e, 1e-3f);
}

TEST(Transform, AWorldRotationOnceReadFollowsItsAncestorsAndAReparenting) {
    test::TestWorld tw;
    GameObject& a = tw.world.createObject("a");
    GameObject& b = a.addChild("b");
    GameObject& c = b.addChild("c");
    b.transform().setLocalEulerAngles({0, 0, 30});
    // Read before any position is: the rotation is kept apart from the matrix.
    EXPECT_NEAR(c.transform().eulerAngles().z, 30, 1e-3f);
    // The world rotation of c was read just above, so a value cached there must be dropped when a
    // grandparent turns: 15 + 30 = 45.
    a.transform().setLocalEulerAngles({0, 0, 15});
    EXPECT_NEAR(c.transform().eulerAngles().z, 45, 1e-3f);
    expectNear(c.transform().position(), {0, 0, 0});
    // Now the parent in the middle turns, after a position read has refreshed the matrix as well:
    // 15 + 60 = 75.
    b.transform().setLocalEulerAngles({0, 0, 60});
    EXPECT_NEAR(c.transform().eulerAngles().z, 75, 1e-3f);

    GameObject& d = tw.world.createObject("d");
    d.transform().setLocalEulerAngles({0, 0, 90});
    // With false, c keeps its local rotation, which is none, and so takes on the 90 degrees of d.
    c.setParent(&d, false);
    EXPECT_NEAR(c.transform().eulerAngles().z, 90, 1e-3f);
}

TEST(Transform, ReparentKeepsOrResetsWorldPlacement) {
    test::TestWorld tw;
    GameObject& start = tw.world.createObject("_Start");
    start.transform().setPosition({-2, 1, 0});
    start.transform().setEulerAngles({0, 0, 30});
    GameObject& player = tw.world.createObject("player");
    player.transform().setPosition({5, 5, 0});

    // With true, the world placement stays and the local one is recomputed, so the parent's 30
    // degree turn must not show in the player's world angle.
    player.setParent(&start, true);
    expectNear(player.transform().position(), {5, 5, 0});
    EXPECT_NEAR(player.transform().eulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(player.parent(), &start);
    EXPECT_EQ(start.childCount(), 1u);
    // The player has left the list of roots, leaving just _Start.
    EXPECT_EQ(tw.world.rootCount(), 1u);

    // Detaching with the world placement kept makes the local position (5, 5, 0) again. The second
    // call then keeps those local numbers, and the player moves in the world to wherever _Start
    // maps them.
    player.setParent(nullptr, true);
    player.setParent(&start, false);
    expectNear(player.transform().localPosition(), {5, 5, 0});
    expectNear(player.transform().position(), start.transform().transformPoint({5, 5, 0}));
}

TEST(Hierarchy, ReparentUnderInactiveParentDisablesAndBack) {
    int enables = 0, disables = 0;
    struct Counter : Component {
        int *en, *dis;
        Counter(int* e, int* d) : en(e), dis(d) {}
        void onEnable() override { ++*en; }
        void onDisable() override { ++*dis; }
    };
    test::TestWorld tw;
    GameObject& off = tw.world.createObject("off");
    off.setActive(false);
    GameObject& o = tw.world.createObject("o");
    o.addComponent<Counter>(&enables, &disables);
    o.setParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    o.setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    // Enabled once when added and once on coming back out; moving under the inactive parent gave
    // the one disable in between.
    EXPECT_EQ(enables, 2);
    EXPECT_EQ(disables, 1);
}

TEST(Hierarchy, FindByPathAndChildName) {
    test::TestWorld tw;
    Template stageTpl("stage", [](GameObject& root) {
        root.addChild("_Start").addChild("cannon");
        root.addChild("_Goal").addChild("door");
        // For a moment two children are called _Start; after the rename the path below must lead
        // to the first, which holds the cannon.
        root.addChild("_Start").setName("_Start_dup");
    });
    GameObject& stage = tw.world.createObject("Stage");
    GameObject& clone = tw.world.instantiate(stageTpl, &stage, {1, 0, 0});
    GameObject& tutorial = stage.addChild("tutorial");
    tutorial.setActive(false);

    EXPECT_EQ(tw.world.find("Stage/tutorial"), &tutorial) << "inactive objects are found too";
    EXPECT_EQ(clone.find("_Start/cannon"), clone.findChild("_Start")->findChild("cannon"));
    EXPECT_NE(clone.find("_Goal/door"), nullptr);
    EXPECT_EQ(clone.find("_Goal/window"), nullptr);
    EXPECT_EQ(tw.world.find("Nope/tutorial"), nullptr);
    EXPECT_EQ(clone.transform().position().x, 1.0f);
    // The clone takes the template's name, not that of the parent it was put under.
    EXPECT_EQ(clone.name(), "stage");
}

struct Marker : Component {};
struct OtherMarker : Component {};

TEST(Hierarchy, ComponentLookupUpAndDown) {
    test::TestWorld tw;
    GameObject& root = tw.world.createObject("root");
    root.addComponent<Marker>();
    GameObject& mid = root.addChild("mid");
    GameObject& leaf = mid.addChild("leaf");
    GameObject& hidden = mid.addChild("hidden");
    Marker& hiddenMarker = hidden.addComponent<Marker>();
    OtherMarker& deep = hidden.addChild("deep").addComponent<OtherMarker>();
    hidden.setActive(false);

    // The search climbs past mid, which has no Marker, up to root.
    EXPECT_EQ(leaf.getComponentInParent<Marker>(), root.getComponent<Marker>());
    EXPECT_EQ(leaf.getComponent<Marker>(), nullptr);
    // Inactive objects are left out unless true is passed, and deep counts as inactive because its
    // parent hidden is.
    EXPECT_EQ(mid.getComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<OtherMarker>(true), &deep);
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 1u);
    auto all = root.getComponentsInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 2u);
    // The search includes the object it starts from and lists it before its descendants, so root's
    // own marker is all[0].
    EXPECT_EQ(all[1], &hiddenMarker);
    // Unlike the downward search, the upward one finds a component on an inactive object without
    // being asked to.
    EXPECT_EQ(deep.gameObject().getComponentInParent<Marker>(), &hiddenMarker);
}

TEST(Messages, ReachEveryReceiverAndLogTheChildWithout) {
    test::TestWorld tw;
    GameObject& platforms = tw.world.createObject("platforms");
    int reversed = 0;
    for (const char* name : {"base0", "plain", "base1"}) {
        GameObject& child = platforms.addChild(name);
        if (std::string(name) != "plain")
            child.addComponent<Component>().onMessage("reversePlatform", [&] { ++reversed; });
    }
    for (size_t i = 0; i < platforms.childCount(); ++i) tw.world.sendMessage(platforms.child(i), "reversePlatform");
    EXPECT_EQ(reversed, 2) << "the loop goes on past the child with no receiver";
    // The two delivered messages log nothing; the single line is the error for plain, giving both
    // the message and the object's path.
    ASSERT_EQ(tw.log.lines().size(), 1u);
    EXPECT_TRUE(tw.log.contains("reversePlatform", LogLevel::Error));
    EXPECT_TRUE(tw.log.contains("platforms/plain", LogLevel::Error));
}

// Counts each awake, then tries to become the instance. The count comes first so that a rejected
// copy is counted too, and the early return keeps a rejected copy from being marked to survive
// loads.
struct Manager : Component, Singleton<Manager> {
    int* awakes;
    explicit Manager(int* a) : awakes(a) {}
    void awake() override {
        ++*awakes;
        if (!claimInstance(*this)) return;
        world().dontDestroyOnLoad(gameObject());
    }
};

TEST(Singletons, SecondInstanceDestroysItsObjectAndTheFirstSurvivesSceneLoads) {
    int awakes = 0;
    test::TestWorld tw;
    std::vector<std::string> loaded;
    tw.world.sceneLoaded().connect([&](const std::string& name) { loaded.push_back(name); });
    Scene main{"Main", [&](World& w) {
                   w.createObject("Managers").addComponent<Manager>(&awakes);
                   w.createObject("Canvas").addChild("ClearPanel");
               }};
    // Called outside a frame, the load is complete on return, so its objects can be looked up at
    // once.
    tw.world.loadScene(main);
    Manager* first = Manager::Instance.get();
    ASSERT_NE(first, nullptr);
    GameObject* oldPanel = tw.world.find("Canvas/ClearPanel");
    // The load destroys the panel, so the raw pointer must not be used after it; the Ref can still
    // be asked and reads empty.
    Ref<GameObject> oldPanelRef = oldPanel->ref();

    tw.world.loadScene(main);  // the scene's own manager copy gives way to the survivor
    // The rejected copy is destroyed at the end of a frame, so the count of managers below needs
    // this step.
    tw.step();
    // One awake for the survivor and one for the copy made by the second load; the survivor is not
    // awoken again.
    EXPECT_EQ(awakes, 2);
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_FALSE(oldPanelRef) << "objects not marked to survive are destroyed by a load";
    EXPECT_NE(tw.world.find("Canvas/ClearPanel"), nullptr);
    int managers = 0;
    for (size_t i = 0; i < tw.world.rootCount(); ++i) managers += tw.world.root(i).name() == "Managers";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main", "Main"}));
}

TEST(Singletons, InstanceReadsEmptyOnceItsWorldIsGone) {
    int awakes = 0;
    {
        // The block ends the world's life before the instance is read again.
        test::TestWorld tw;
        tw.world.createObject("m").addComponent<Manager>(&awakes);
        EXPECT_TRUE(Manager::Instance);
    }
    EXPECT_FALSE(Manager::Instance);
}

TEST(Scenes, LoadRequestedInsideAFrameHappensAtItsEnd) {
    test::TestWorld tw;
    struct Loader : Component {
        bool* sawOldInFrame;
        explicit Loader(bool* saw) : sawOldInFrame(saw) {}
        void update() override {
            // Requested from inside an update, so the load has to wait; replacing the scene here
            // would destroy this component while its own method is running.
            world().loadScene({"Next", [](World& w) { w.createObject("fresh"); }});
            *sawOldInFrame = world().find("old") != nullptr;
        }
    };
    bool sawOld = false;
    tw.world.createObject("old");
    // Held as a Ref because the loader belongs to the old scene and is destroyed with it.
    Ref<Loader> loader = tw.world.createObject("loader").addComponent<Loader>(&sawOld).refAs<Loader>();
    tw.step();
    EXPECT_TRUE(sawOld);  // read before the frame ended, the old scene is still there
    EXPECT_FALSE(loader);
    EXPECT_EQ(tw.world.find("old"), nullptr);
    EXPECT_NE(tw.world.find("fresh"), nullptr);
    EXPECT_EQ(tw.world.sceneName(), "Next");
}

}  // namespace
}  // namespace tumble
