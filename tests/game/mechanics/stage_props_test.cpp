/*
 * Checks the smaller stage props, each test in a world of its own holding just the objects and
 * references that prop needs. Timed props are simulated and then read from their transforms or
 * bodies, while taps and goal entry are judged by the log. The trigger handlers are called
 * directly with hand-made contact data, whereas taps go through the input and event services and
 * the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/mechanics/child_layout.h"
#include "game/mechanics/door_ctrl.h"
#include "game/mechanics/goal_obj_ctrl.h"
#include "game/mechanics/object_rotater.h"
#include "game/mechanics/rail_ctrl.h"
#include "game/mechanics/sea_trigger_ctrl.h"
#include "game/mechanics/start_cannon_ctrl.h"
#include "game/mechanics/start_gate_ctrl.h"
#include "game/stage/stage_manager.h"
#include "tests/game/mechanics/mechanics_world.h"

namespace tumble {
namespace {

TEST(StageProps, OpensWithTheDefaultEaseAndARepeatedOpenReplacesTheRunningTurn) {
    test::TestWorld w;
    GameObject& door = w.world.createObject("door");
    GameObject& hinge = door.addChild("hinge");
    GameObject& confetti = door.addChild("confetti");
    confetti.setActive(false);
    DoorCtrl& d = door.addComponent<DoorCtrl>();
    d.doorHinge = hinge.ref();
    // The second entry is an empty reference, so setConfetti() has to cope with a list that has
    // gaps.
    d.confettiList = {confetti.ref(), Ref<GameObject>()};
    // The wrapping makes an opened door read -110 instead of 250, so it can be compared with a
    // signed angle.
    auto yaw = [&] { return test::angleDiff(hinge.transform().eulerAngles().y, 0); };

    d.openDoor();
    w.simulate(0.5);
    // Out-quad at half time is 1 - 0.5² = 0.75, so the hinge should stand at -82.5 degrees.
    EXPECT_NEAR(yaw(), -110 * 0.75f, 0.5f) << "out-quad: three quarters of the way at half time";
    // A copy of the handle is kept because the next openDoor() puts a new turn in its place, and
    // the old one must still be queried.
    const ValueTween<quat> first = d.DoorTween();
    d.openDoor();
    EXPECT_FALSE(first.isActive()) << "the running turn is stopped";
    EXPECT_TRUE(d.DoorTween().isActive());
    EXPECT_EQ(w.world.tweens().activeCount(), 1u);
    // The second opening begins near -82.5 and must still end at -110: the target is a fixed
    // angle, not 110 degrees more. The extra 0.05 s makes sure the one-second turn has finished.
    w.simulate(1.05);
    EXPECT_NEAR(yaw(), -110, 0.01f);
    d.closeDoor();
    w.simulate(1.05);
    EXPECT_NEAR(yaw(), 0, 0.01f);

    d.setConfetti(true);
    EXPECT_TRUE(confetti.activeSelf());
    d.setConfetti(false);
    EXPECT_FALSE(confetti.activeSelf());
}

TEST(StageProps, OpeningLetsTheWingsFallAndTakesAwayWhatHeldTheCharacterIn) {
    test::PhysicsTestWorld w;
    GameObject& gate = w.world.createObject("gate");
    // Wings are bodies held in place by being kinematic; the holders made below have a collider
    // and no body. That is why opening has to change a different property on each.
    auto wing = [&](const char* name, float x) -> Rigidbody& {
        GameObject& o = gate.addChild(name);
        o.transform().setPosition(vec3(x, 1, 0));
        o.addComponent<BoxCollider>(vec3(0.1f, 1, 1));
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setKinematic(true);
        return rb;
    };
    auto holder = [&](const char* name, float x) -> Collider& {
        GameObject& o = gate.addChild(name);
        o.transform().setPosition(vec3(x, 1, 0));
        return o.addComponent<BoxCollider>(vec3(0.1f, 2, 1));
    };
    StartGateCtrl& g = gate.addComponent<StartGateCtrl>();
    g.leftFlip = wing("left", -0.6f).refAs<Rigidbody>();
    g.rightFlip = wing("right", 0.6f).refAs<Rigidbody>();
    g.leftCollider = holder("holdL", -0.8f).refAs<Collider>();
    g.rightCollider = holder("holdR", 0.8f).refAs<Collider>();
    w.simulate(0.5);
    EXPECT_NEAR(g.leftFlip->position().y, 1, 1e-4f) << "kinematic wings stay shut";

    g.openGate();
    EXPECT_FALSE(g.leftFlip->isKinematic());
    EXPECT_FALSE(g.rightFlip->isKinematic());
    EXPECT_FALSE(g.leftCollider->enabled());
    EXPECT_FALSE(g.rightCollider->enabled());
    // No floor lies below, so half a second of free fall, about 1.2 units under ordinary gravity,
    // takes the wings from height 1 to below 0.
    w.simulate(0.5);
    EXPECT_LT(g.leftFlip->position().y, 0);
    EXPECT_LT(g.rightFlip->position().y, 0);
}

TEST(StageProps, EveryTapOnTheGateOrTheCannonIsForwarded) {
    test::MechanicsWorld w;
    // Kept by reference so that the test can feed presses into the same service the world holds.
    PointerInput& input = w.world.addService<PointerInput>(std::make_unique<PointerInput>());
    w.world.addService<EventSystem>(std::make_unique<EventSystem>(w.world));
    GameObject& gate = w.world.createObject("gate");
    gate.transform().setPosition(vec3(-1, 3, 0));
    // The gate's collider sits on a child while its component is on the parent, so a hit on the
    // wing has to reach the parent. The cannon covers the case of both on one object.
    gate.addChild("wing").addComponent<BoxCollider>(vec3(1, 1, 1));
    gate.addComponent<StartGateCtrl>();
    GameObject& cannon = w.world.createObject("cannon");
    cannon.transform().setPosition(vec3(1, 3, 0));
    cannon.addComponent<BoxCollider>(vec3(1, 1, 1));
    cannon.addComponent<StartCannonCtrl>();
    w.step();
    // Press and release arrive before the same step, so one frame has to recognise a complete tap.
    // Stepping after each tap keeps two taps on the gate from merging.
    auto tap = [&](vec3 at) {
        const vec2 s(w.screenOf(at));
        input.press(s);
        input.release(s);
        w.step();
    };
    tap(vec3(-1, 3, 0));
    tap(vec3(-1, 3, 0));
    // The count runs on through the test, and gate and cannon log the same words: two gate taps
    // give 2, the cannon makes it 3, and the tap on nothing adds none.
    EXPECT_EQ(w.log.count("Platform Clicked"), 2);
    tap(vec3(1, 3, 0));
    tap(vec3(0, 5, 0));  // on nothing
    EXPECT_EQ(w.log.count("Platform Clicked"), 3);
}

TEST(StageProps, OnlyThePelvisEnteringEndsTheRunAndGoalLogsIt) {
    test::PhysicsTestWorld w;
    StageManager& manager = w.world.createObject("StageManager").addComponent<StageManager>();
    // Stops the test at once if the shared instance is not this manager, since the flag read below
    // would then belong to the wrong object.
    ASSERT_EQ(StageManager::Instance.get(), &manager);
    GameObject& sea = w.world.createObject("sea");
    SeaTriggerCtrl& s = sea.addComponent<SeaTriggerCtrl>();
    GameObject& goal = w.world.createObject("goal");
    GoalObjCtrl& g = goal.addComponent<GoalObjCtrl>();
    // Gives the contact a real object and collider, as the handlers look at the object's layer and
    // name. No physics step is involved.
    auto entering = [&](const char* name, int layer) {
        GameObject& o = w.world.createObject(name);
        o.setLayer(layer);
        TriggerInfo t;
        t.otherObject = o.ref();
        t.otherCollider = o.addComponent<SphereCollider>(0.1f).refAs<Collider>();
        return t;
    };
    // The player layer is included to show that belonging to the character is not enough; both
    // handlers must ignore everything but the pelvis layer.
    for (int layer : {PhysicsLayers::kDefault, PhysicsLayers::kPlayer}) {
        s.onTriggerEnter(entering("limb", layer));
        g.onTriggerEnter(entering("limb", layer));
    }
    EXPECT_FALSE(manager.isDroppedIntoSea);
    EXPECT_FALSE(w.log.contains("Goal!!"));
    s.onTriggerEnter(entering("pelvis", PhysicsLayers::kPlayerPelvis));
    EXPECT_TRUE(manager.isDroppedIntoSea);
    g.onTriggerEnter(entering("pelvis", PhysicsLayers::kPlayerPelvis));
    EXPECT_TRUE(w.log.contains("Goal!! layer:PlayerPelvis name:pelvis"));
}

TEST(StageProps, TurnsAboutItsOwnZAtItsRate) {
    test::TestWorld w;
    GameObject& tilted = w.world.createObject("tilted");
    // The parent's tilt separates the spinner's own z axis from the world's: a turn about world z
    // would disturb the local y angle checked at the end.
    tilted.transform().setLocalEulerAngles(vec3(0, 40, 0));
    GameObject& spinner = tilted.addChild("spinner");
    spinner.transform().setLocalEulerAngles(vec3(0, 0, 45));
    ObjectRotater& r = spinner.addComponent<ObjectRotater>();
    w.simulate(3);
    // From 45 to 75 degrees in 3 s is the default rate of 10 degrees per second.
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 75, 0.2f);
    // A new rate applies to the running object, and a negative one turns it back: 75 - 30 = 45
    // after one second.
    r.rotateSpd = -30;
    w.simulate(1);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 45, 0.2f);
    EXPECT_NEAR(test::angleDiff(spinner.transform().localEulerAngles().y, 0), 0, 1e-3f);
}

TEST(StageProps, PutsTheChildrenInARowInWorldSpace) {
    test::TestWorld w;
    GameObject& row = w.world.createObject("row");
    // This place must not show in the results: the children are put at absolute world positions,
    // not relative to the row.
    row.transform().setPosition(vec3(-5, 2, 1));
    for (const char* n : {"a", "b", "c"}) row.addChild(n);
    ChildLayout& layout = row.addComponent<ChildLayout>();
    layout.layoutChild();
    // With the default settings child i stands at x = 20 + 2i, so the three land on 20, 22 and 24.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.child(i).transform().position(), vec3(20 + 2 * i, 0, 0)) << i;
    layout.offset = vec3(0, 1, 0);
    layout.interval = -1.5f;
    layout.layoutChild();
    // Child 2 stands two intervals from the offset: x = 0 + 2 * -1.5 = -3 and y = 1. A negative
    // interval simply runs the row the other way.
    EXPECT_EQ(row.child(2).transform().position(), vec3(-3, 1, 0));
}

TEST(StageProps, DrawsBetweenItsEndsAndRedrawsWhenTheStageIsMirrored) {
    test::TestWorld w;
    GameObject& rails = w.world.createObject("_Rails");
    auto tpl = makeTemplate("rail", [&](GameObject& root) {
        GameObject& a = root.addChild("a");
        a.transform().setLocalPosition(vec3(-1, 2, 0));
        GameObject& b = root.addChild("b");
        b.transform().setLocalPosition(vec3(1.5f, 0.5f, 0));
        auto& line = root.addComponent<LineRenderer>();
        // Deliberately neither white nor opaque, so the white checked below can only come from the
        // rail.
        line.setColors(Color(1, 0, 0, 0.5f), Color(0, 0, 1, 0.5f));
        auto& rail = root.addComponent<RailCtrl>();
        rail.points = {a.ref(), b.ref()};
        rail.line = line.refAs<LineRenderer>();
        // At this point the rail is still inside the template's builder, so the message must be
        // harmless that early; the final log check covers it.
        w.world.sendMessage(root, "redrawLine");  // sent while the stage is built
    });
    GameObject& rail = w.world.instantiate(*tpl, &rails);
    LineRenderer& line = *rail.getComponent<LineRenderer>();
    // Fatal on failure, because the checks that follow read points 0 and 1.
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.position(0), vec3(-1, 2, 0));
    EXPECT_EQ(line.position(1), vec3(1.5f, 0.5f, 0));
    EXPECT_EQ(line.startColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(line.endColor(), Color(1, 1, 1, 1));

    rails.transform().setLocalScale(vec3(-1, 1, 1));
    // The line holds world positions, so after the parent is mirrored it has to be told to read
    // its ends again: (-1, 2) becomes (1, 2) and (1.5, 0.5) becomes (-1.5, 0.5).
    w.world.sendMessage(rail, "redrawLine");
    EXPECT_EQ(line.position(0), vec3(1, 2, 0));
    EXPECT_EQ(line.position(1), vec3(-1.5f, 0.5f, 0));
    for (const auto& l : w.log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace tumble
