/*
 * Checks when a component's hooks run and in what order, from awake through start and the updates
 * to onDestroy. Most tests attach a Probe that appends each hook to a shared list, step or
 * simulate the world, then compare the list with the expected sequence. The list is cleared
 * between phases so that a comparison covers one phase alone. Since hooks also run while a world
 * is torn down, the list has to be declared before the world that writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace tumble {
namespace {

using Calls = std::vector<std::string>;

/// Records every hook it receives as "<tag>.<hook>".
struct Probe : Component {
    // Not owned: the test holds the list, and several probes share it so that their order relative
    // to each other is recorded.
    Calls* calls;
    std::string tag;
    Probe(Calls* c, std::string t) : calls(c), tag(std::move(t)) {}
    void rec(const char* hook) { calls->push_back(tag + "." + hook); }
    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void start() override { rec("start"); }
    void fixedUpdate() override { rec("fixedUpdate"); }
    void update() override { rec("update"); }
    void lateUpdate() override { rec("lateUpdate"); }
    void onDisable() override { rec("onDisable"); }
    void onDestroy() override { rec("onDestroy"); }
};

// Keeps the entries of one hook in their order. The dot in the suffix makes the whole hook name
// match, not just the end of a longer one.
Calls only(const Calls& calls, const std::string& hook) {
    Calls out;
    for (auto& c : calls)
        if (c.ends_with("." + hook)) out.push_back(c);
    return out;
}

TEST(Lifecycle, InstantiationAwakesEveryComponentAfterTheWholeTreeIsBuilt) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    bool childSeenInAwake = false;
    struct Finder : Component {
        bool* seen;
        explicit Finder(bool* s) : seen(s) {}
        // Finds the grandchild only if the whole tree exists by the time the root's component
        // awakes.
        void awake() override { *seen = gameObject().find("a/b") != nullptr; }
    };
    Template tpl("Stage", [&](GameObject& root) {
        root.addComponent<Finder>(&childSeenInAwake);
        root.addComponent<Probe>(&calls, "root");
        GameObject& a = root.addChild("a");
        a.addComponent<Probe>(&calls, "a");
        a.addChild("b").addComponent<Probe>(&calls, "b");
        // Marks the end of the build function; any awake run while components were being added
        // would be listed ahead of it.
        calls.push_back("built");
    });
    tw.world.instantiate(tpl);
    EXPECT_TRUE(childSeenInAwake);
    // Awake and onEnable come as a pair for each component, parents before children, rather than
    // all the awakes first.
    EXPECT_EQ(calls, (Calls{"built", "root.awake", "root.onEnable", "a.awake", "a.onEnable", "b.awake",
                            "b.onEnable"}));
    calls.clear();
    tw.step();
    // 1/60 s: no fixed step yet on the first frame.
    EXPECT_EQ(calls, (Calls{"root.start", "a.start", "b.start", "root.update", "a.update", "b.update",
                            "root.lateUpdate", "a.lateUpdate", "b.lateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowTheClockAtFiftyPerSecond) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    tw.world.createObject("o").addComponent<Probe>(&calls, "p");
    tw.simulate(1.0);
    // One second at 50 steps per second and 60 frames per second, so some frames have no fixed
    // step.
    EXPECT_EQ(only(calls, "fixedUpdate").size(), 50u);
    EXPECT_EQ(only(calls, "update").size(), 60u);
    EXPECT_NEAR(tw.now(), 1.0, 1e-6);

    // Time scale slows the scaled clock and the fixed steps with it.
    calls.clear();
    tw.world.time().setTimeScale(0.5f);
    tw.simulate(1.0);
    // Half speed turns one real second into 0.5 s of scaled time, and 0.5 * 50 = 25 steps. Frames
    // are not scaled, so the frame count still goes from 60 to 120.
    EXPECT_EQ(only(calls, "fixedUpdate").size(), 25u);
    EXPECT_NEAR(tw.now(), 1.5, 1e-6);
    EXPECT_FLOAT_EQ(tw.world.time().deltaTime(), 0.5f / 60.0f);
    EXPECT_EQ(tw.world.time().frameCount(), 120);
}

TEST(Lifecycle, ActivationDrivesEnableAndDisableAndDefersAwake) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    GameObject& parent = tw.world.createObject("parent");
    GameObject& child = parent.addChild("child");
    parent.setActive(false);
    child.addComponent<Probe>(&calls, "c");
    EXPECT_TRUE(calls.empty()) << "a component on an inactive object is not awoken yet";
    EXPECT_FALSE(child.activeInHierarchy());
    // activeSelf is the object's own flag, while activeInHierarchy also needs each ancestor to be
    // active.
    EXPECT_TRUE(child.activeSelf());

    parent.setActive(true);
    EXPECT_EQ(calls, (Calls{"c.awake", "c.onEnable"}));
    calls.clear();
    parent.setActive(false);
    child.setActive(false);  // already inactive in the hierarchy: no second onDisable
    parent.setActive(true);  // child still off by its own flag
    // One onDisable from the parent going off, and no onEnable when it returns, since the child's
    // own flag is off by then.
    EXPECT_EQ(calls, (Calls{"c.onDisable"}));
    calls.clear();
    child.setActive(true);
    // Disabling the component gives the same hooks as deactivating its object, and awake is not
    // repeated.
    child.getComponent<Probe>()->setEnabled(false);
    child.getComponent<Probe>()->setEnabled(true);
    EXPECT_EQ(calls, (Calls{"c.onEnable", "c.onDisable", "c.onEnable"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabledAndSkipsUpdates) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    Probe& p = tw.world.createObject("o").addComponent<Probe>(&calls, "p");
    p.setEnabled(false);
    // Drops the awake, onEnable and onDisable already recorded, so the steps below must add
    // nothing.
    calls.clear();
    tw.step(3);
    EXPECT_TRUE(calls.empty());
    p.setEnabled(true);
    tw.step();
    // The start held back over three frames comes once, in the same frame as the first update.
    EXPECT_EQ(only(calls, "start").size(), 1u);
    EXPECT_EQ(only(calls, "update").size(), 1u);
}

TEST(Lifecycle, WaitingComponentsStartInQueueOrderAfterThoseQueuedByAStart) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    // Its start adds one component that starts at once and one that waits.
    struct Spawner : Component {
        Calls* calls;
        explicit Spawner(Calls* c) : calls(c) {}
        void start() override {
            calls->push_back("s.start");
            world().createObject("n1").addComponent<Probe>(calls, "n1");
            // Disabled right after being added, so n2 has awoken but its start has to wait,
            // whereas n1 can start in this same pass.
            world().createObject("n2").addComponent<Probe>(calls, "n2").setEnabled(false);
        }
    };
    Probe& w1 = tw.world.createObject("w1").addComponent<Probe>(&calls, "w1");
    w1.setEnabled(false);
    tw.world.createObject("s").addComponent<Spawner>(&calls);
    Probe& w2 = tw.world.createObject("w2").addComponent<Probe>(&calls, "w2");
    w2.setEnabled(false);
    tw.step();
    // w1 and w2 are passed over while disabled but keep their places in the queue.
    EXPECT_EQ(only(calls, "start"), (Calls{"s.start", "n1.start"}));
    calls.clear();
    // Enabled in the reverse of the expected order, to show that the order of enabling does not
    // matter.
    w2.setEnabled(true);
    w1.setEnabled(true);
    tw.world.find("n2")->getComponent<Probe>()->setEnabled(true);
    tw.step();
    // n2 was queued during a start and comes ahead of the two left waiting; w1 precedes w2 because
    // it was added first.
    EXPECT_EQ(only(calls, "start"), (Calls{"n2.start", "w1.start", "w2.start"}));
}

TEST(Lifecycle, DestructionIsDeferredToFrameEndAndHandlesEmptyAfterwards) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    GameObject& victim = tw.world.createObject("victim");
    victim.addComponent<Probe>(&calls, "v");
    victim.addChild("kid").addComponent<Probe>(&calls, "k");
    Ref<GameObject> ref = victim.ref();
    Ref<Probe> kidProbe = victim.find("kid")->getComponent<Probe>()->refAs<Probe>();

    struct Killer : Component {
        Ref<GameObject> target;
        bool stillThere = false;
        void update() override {
            // The Ref gives null once the victim is gone, so a later update would do nothing.
            if (GameObject* t = target.get()) {
                world().destroy(*t);
                // Read right after the destroy call: both the lookup by name and the Ref must
                // still reach the marked object.
                stillThere = world().find("victim") != nullptr && target;
            }
        }
    };
    Killer& killer = tw.world.createObject("killer").addComponent<Killer>();
    killer.target = ref;
    tw.step();  // start + first update; the killer marks the victim in its update
    EXPECT_TRUE(killer.stillThere) << "a destroyed object stays findable until the frame ends";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidProbe);
    EXPECT_EQ(tw.world.find("victim"), nullptr);
    // The last four entries are the teardown: each object is disabled and then destroyed, the
    // parent before its child.
    Calls tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Calls{"v.onDisable", "v.onDestroy", "k.onDisable", "k.onDestroy"}));
    // The victim's own update of that frame came before the killer's; the kid ran too.
    EXPECT_EQ(only(calls, "lateUpdate").size(), 0u) << "no lateUpdate after being marked";
}

TEST(Lifecycle, ComponentDestroyedAloneLeavesItsObject) {
    Calls calls;  // outlives the world, whose teardown still reports
    test::TestWorld tw;
    GameObject& o = tw.world.createObject("o");
    Probe& p = o.addComponent<Probe>(&calls, "p");
    Ref<Probe> ref = p.refAs<Probe>();
    // Destroys just the component; like an object it lives until the end of the frame, so the step
    // is needed before the checks.
    tw.world.destroy(p);
    tw.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.componentCount(), 0u);
    // No start or update is listed, because the component was marked before its first frame.
    EXPECT_EQ(calls, (Calls{"p.awake", "p.onEnable", "p.onDisable", "p.onDestroy"}));
}

TEST(Lifecycle, CleanupsRunWhenTheComponentDies) {
    test::TestWorld tw;
    int cleaned = 0;
    GameObject& o = tw.world.createObject("o");
    o.addComponent<Component>().addCleanup([&] { ++cleaned; });
    tw.world.destroy(o);
    // destroy has merely marked the object so far; the cleanup runs when the step ends the frame.
    EXPECT_EQ(cleaned, 0);
    tw.step();
    EXPECT_EQ(cleaned, 1);
}

TEST(Lifecycle, WorldTeardownRunsOnDestroy) {
    Calls calls;
    {
        // The inner block destroys the world without a single step, so the onDestroy must come
        // from the teardown itself.
        test::TestWorld tw;
        tw.world.createObject("o").addComponent<Probe>(&calls, "p");
    }
    EXPECT_EQ(only(calls, "onDestroy"), (Calls{"p.onDestroy"}));
}

}  // namespace
}  // namespace tumble
