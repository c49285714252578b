/*
 * Turns stage descriptions written as JSON into live object trees and checks their layout,
 * settings, drawing and physics. Each test goes through the fixture's clone step, which parses the
 * text into a definition, builds a template from it and instantiates that in the test world, so
 * the checks see objects that have woken up and not the template. Parts are then reached by their
 * path below the stage's root. Some tests stop at the freshly built tree, while others step the
 * physics to see wings swing, a crate fall or a query answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/material.h"
#include "game/content/stage_materials.h"
#include "game/mechanics/bouncy_obj_ctrl.h"
#include "game/mechanics/conveyor_ctrl.h"
#include "game/mechanics/door_ctrl.h"
#include "game/mechanics/goal_obj_ctrl.h"
#include "game/mechanics/object_rotater.h"
#include "game/mechanics/plat_auto_move_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/mechanics/rail_ctrl.h"
#include "game/mechanics/start_cannon_ctrl.h"
#include "game/mechanics/start_gate_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/stage_build.h"
#include "game/stagefile/stage_parse.h"
#include "tests/game/stagefile/stage_fixtures.h"
#include "tests/support/physics_world.h"

namespace tumble {
namespace {

// Joins the test framework's fixture with a physics world, which supplies the world, the layers,
// the log and the stepping used below. A test may clone more than once: each call replaces the
// definition and template held here, while stages cloned earlier stay in the world until they are
// destroyed.
struct StageBuildTest : ::testing::Test, test::PhysicsTestWorld {
    GameObject& clone(const char* name, const char* json) {
        StageFileResult r = parseStageFile(name, json);
        // An EXPECT, because the framework's ASSERT macros return without a value and so cannot be
        // used in a function that returns a reference. The same holds for the lookup below.
        EXPECT_TRUE(r.ok()) << r.error;
        def = *r.def;
        tpl = buildStageTemplate(def);
        return world.instantiate(*tpl);
    }
    // The path is relative to the given root, so equal names in another cloned stage do not get in
    // the way. The object must exist: the failure is reported with its path before the pointer is
    // followed.
    GameObject& at(GameObject& root, const char* path) {
        GameObject* o = root.find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    // Looks for a receiver of the mirroring message by name, and only on the object's own
    // components, not on its children. One component that answers is enough.
    bool answersMirroring(GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (o.component(i).hasReceiver("reversePlatform")) return true;
        return false;
    }
    // Kept in the fixture and not in the clone step, so the definition and the template outlive
    // the call that made them.
    StageDef def;
    TemplatePtr tpl;
};

TEST_F(StageBuildTest, AGateStageHasTheLayoutAndFieldsItsControllerExpects) {
    GameObject& root = clone("full", test::kFullStageFile);
    EXPECT_EQ(root.name(), "full");
    // The component is taken by index and not by type, since the position is part of what is
    // checked. The cast gives null if anything else comes first.
    auto* ctrl = dynamic_cast<StageCtrl*>(&root.component(0));
    ASSERT_TRUE(ctrl) << "the stage controller is the root's first component";
    EXPECT_EQ(ctrl->sleepDetectTime, 1.5f);
    EXPECT_EQ(ctrl->forceQuitTime, 25.0f);
    EXPECT_FALSE(ctrl->isCannon);
    EXPECT_FALSE(ctrl->reverse);
    EXPECT_EQ(ctrl->startGate.get(), at(root, "_Start/gate").getComponent<StartGateCtrl>());
    EXPECT_EQ(ctrl->door.get(), at(root, "_Goal/door").getComponent<DoorCtrl>());
    EXPECT_EQ(ctrl->goalPlatform.get(), &at(root, "_Goal/platform"));
    EXPECT_EQ(ctrl->platforms.get(), &at(root, "platforms"));
    const int movable = physics.layers().indexOf("Movable");
    // A layer index has to be real before it is turned into a mask bit, so this stops the test if
    // the layer is not there.
    ASSERT_GE(movable, 0);
    EXPECT_EQ(ctrl->movableLayerMask, PhysicsLayers::bit(movable));
    for (int other : {PhysicsLayers::kDefault, PhysicsLayers::kPlayer, PhysicsLayers::kPlayerPelvis})
        EXPECT_FALSE(physics.layers().collides(movable, other)) << "a tap box must not push the character";

    EXPECT_EQ(at(root, "_Start").transform().localPosition(), vec3(-2, 5, 0));
    EXPECT_EQ(at(root, "_Goal").transform().localPosition(), vec3(2, -2.5f, 0));

    // The gate: kinematic wings, the holding colliders on.
    StartGateCtrl& gate = *ctrl->startGate;
    ASSERT_TRUE(gate.leftFlip && gate.rightFlip && gate.leftCollider && gate.rightCollider);
    EXPECT_TRUE(gate.leftFlip->isKinematic());
    EXPECT_TRUE(gate.rightFlip->isKinematic());
    EXPECT_TRUE(gate.leftCollider->enabled());

    // The goal: a trigger area with the goal component, the door's hinge and idle confetti.
    Collider* area = ctrl->goalArea.get();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isTrigger());
    EXPECT_TRUE(area->gameObject().getComponent<GoalObjCtrl>());
    EXPECT_EQ(ctrl->door->doorHinge.get(), &at(root, "_Goal/door/doorHinge"));
    ASSERT_EQ(ctrl->door->confettiList.size(), 2u);
    for (auto& c : ctrl->door->confettiList) EXPECT_FALSE(c->activeSelf());
    // Switching the confetti on must be enough to start it: nothing here calls the bursts
    // themselves.
    ctrl->door->setConfetti(true);
    for (auto& c : ctrl->door->confettiList)
        EXPECT_TRUE(c->getComponent<ParticleBurst>()->isPlaying()) << "switched on, the confetti bursts";

    // The rail is drawn between its ends when it wakes.
    auto* rail = at(root, "_Rails/rail0").getComponent<RailCtrl>();
    ASSERT_TRUE(rail && rail->line);
    ASSERT_EQ(rail->line->positionCount(), 2);
    EXPECT_EQ(rail->line->position(1), at(root, "_Rails/rail0/end1").transform().position());

    GameObject& platforms = *ctrl->platforms;
    std::vector<std::string> names;
    // The order counts as well as the names. The numbered names match their places counted from
    // zero: autoMove4 is the fifth child and spinner7 the eighth.
    for (size_t i = 0; i < platforms.childCount(); ++i) {
        names.push_back(platforms.child(i).name());
        EXPECT_TRUE(answersMirroring(platforms.child(i))) << platforms.child(i).name();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"slider", "ramp", "turner", "free", "autoMove4", "conveyor5", "bouncy6",
                                               "spinner7", "wall"}));
    EXPECT_FALSE(log.contains("", LogLevel::Error));
}

TEST_F(StageBuildTest, BasesCarryTheirSettingsSurfacesTapBoxesAndArrows) {
    GameObject& root = clone("full", test::kFullStageFile);
    auto* slider = at(root, "platforms/slider").getComponent<PlatMovableCtrl>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->movableType, MovableType::MoveVertical);
    EXPECT_EQ(slider->limitX, vec2(-2.2f, 2.2f));
    EXPECT_EQ(slider->limitY, vec2(-1, 3));
    EXPECT_FALSE(slider->isAngle);
    EXPECT_EQ(slider->transform().position(), vec3(0, 1, 0));
    ASSERT_TRUE(slider->tapCollider);
    // Addresses are compared, so the collider has to sit on this very object and not merely on one
    // with the same name.
    EXPECT_EQ(&slider->tapCollider->gameObject(), &at(root, "platforms/slider/dodai/tap"));
    EXPECT_EQ(slider->tapCollider->gameObject().layer(), physics.layers().indexOf("Movable"));
    ASSERT_EQ(slider->dodaiCollider.size(), 1u);
    EXPECT_TRUE(dynamic_cast<MeshCollider*>(slider->dodaiCollider[0].get()));
    EXPECT_FALSE(slider->dodaiCollider[0]->enabled()) << "a sliding base's surface comes on at the start";
    // A base carries all three arrows, and its movable type decides which is active: this vertical
    // slider shows only the upright one, the turner further down only the rotating one.
    EXPECT_EQ(slider->arrows.size(), 3u);
    EXPECT_TRUE(slider->arrow_vertical->activeSelf());
    EXPECT_FALSE(slider->arrow_horizontal->activeSelf());
    EXPECT_FALSE(slider->arrow_rotate->activeSelf());
    EXPECT_TRUE(slider->arrow_vertical->getComponent<SpriteRenderer>()->texture());

    auto* ramp = at(root, "platforms/ramp").getComponent<PlatMovableCtrl>();
    ASSERT_TRUE(ramp && ramp->dodaiTrn);
    EXPECT_TRUE(ramp->isAngle);
    // An angled base keeps a reference to its dodai child, while the tilt of 20 degrees is on the
    // base's own transform. The child is therefore tilted along with it.
    EXPECT_EQ(ramp->dodaiTrn.get(), &at(root, "platforms/ramp/dodai"));
    EXPECT_EQ(ramp->getPosition(), vec3(0.5f, 0, 0));
    EXPECT_NEAR(ramp->transform().localEulerAngles().z, 20, 1e-3);
    EXPECT_TRUE(ramp->arrow_horizontal->activeSelf());

    auto* turner = at(root, "platforms/turner").getComponent<PlatMovableCtrl>();
    ASSERT_TRUE(turner);
    EXPECT_EQ(turner->movableType, MovableType::Rotate);
    EXPECT_TRUE(turner->arrow_rotate->activeSelf());
}

// A base that never moves wears its own material, so it does not pass for one to drag.
TEST_F(StageBuildTest, AFixedBaseWearsItsOwnMaterialAndMovableBasesTheShared) {
    // The second base names no movable type, so it also checks that a base left at its default
    // gets the shared material.
    GameObject& root = clone("fixedBase", R"({
      "start": {"position": [0, 4]},
      "goal": {"position": [0, -2]},
      "platforms": [{"kind": "base", "name": "still", "position": [0, 1], "movableType": "None"},
                    {"kind": "base", "name": "slider", "position": [0, 2.5]}]
    })");
    const StageMaterials& mats = stageMaterials();
    ASSERT_TRUE(mats.fixedBase && mats.dodai);
    EXPECT_NE(mats.fixedBase, mats.dodai);
    // Two separate materials could still look alike, so the colours are compared too.
    EXPECT_NE(mats.fixedBase->color(), mats.dodai->color());
    // Yields the material pointer itself. Comparing pointers shows that the bases share one
    // material, so a recolouring reaches them together, which equal colours would not prove.
    auto material = [&](const char* path) { return at(root, path).getComponent<MeshRenderer>()->sharedMaterial(); };
    EXPECT_EQ(material("platforms/still/dodai/body"), mats.fixedBase);
    EXPECT_EQ(material("platforms/slider/dodai/body"), mats.dodai);
}

// An apron (a fixed block just under the goal's top, across its width, deeper than the goal)
// would show as the goal's floor: the goal's look reaches over it, its collider does not.
TEST_F(StageBuildTest, TheGoalIsDrawnOverItsApronWhileItsColliderKeepsItsOwnDepth) {
    // One arrangement below the goal and how far forward the goal must then be drawn. A smaller z
    // is nearer the camera.
    struct Case {
        const char* what;
        const char* under;  // the platform below the goal (top at -2, 2 wide from x -1 to 1)
        float drawnFront;   // z of the goal's drawn front face
    };
    // The goal's own front is at 0.85 - 2.9 / 2 = -0.6. An apron of depth 3 reaches -1.5, so the
    // look goes to -1.51, and one of depth 4 gives -2.01. The counted aprons have their top at
    // -2.17 + 0.15 = -2.02. The short one spans -0.9 to 1.1 and leaves the goal's left end bare,
    // and the low block tops out at -2.35, under the goal's underside at -2.3. A half turn changes
    // nothing for a box, but a tilt of 5 degrees rules it out.
    const Case cases[] = {
        {"no apron", R"({"kind": "fixed", "name": "far", "position": [0, 3]})", -0.6f},
        {"an apron", R"({"kind": "fixed", "name": "apron", "position": [0, -2.17], "size": [2, 0.3], "depth": 3})",
         -1.51f},
        {"a wider turned apron",
         R"({"kind": "fixed", "name": "apron", "position": [0.2, -2.17], "rotation": 180, "size": [3, 0.3], "depth": 4})",
         -2.01f},
        {"an apron short of one end",
         R"({"kind": "fixed", "name": "apron", "position": [0.1, -2.17], "size": [2, 0.3], "depth": 3})", -0.6f},
        {"a block well below", R"({"kind": "fixed", "name": "apron", "position": [0, -2.5], "size": [2, 0.3], "depth": 3})",
         -0.6f},
        {"a tilted block", R"({"kind": "fixed", "name": "apron", "position": [0, -2.17], "rotation": 5, "size": [2, 0.3], "depth": 3})",
         -0.6f},
        {"a base under the goal",
         R"({"kind": "base", "name": "apron", "position": [0, -2.17], "size": [2, 0.3], "depth": 3, "movableType": "None"})",
         -0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json = std::string(R"({"start": {"position": [0, 4]},
          "goal": {"position": [0, -2], "platformSize": [2, 0.3]}, "platforms": [)") + c.under + "]}";
        GameObject& root = clone(c.what, json.c_str());
        GameObject& platform = at(root, "_Goal/platform");
        auto* box = platform.getComponent<BoxCollider>();
        ASSERT_TRUE(box);
        // Size, centre and position are the same in every case: only the drawn mesh may grow
        // towards the camera, as a longer collider would change where the character can land.
        EXPECT_EQ(box->size(), vec3(2, 0.3f, 2.9f));
        EXPECT_EQ(box->center(), vec3(0));
        EXPECT_NEAR(platform.transform().position().z, 0.85f, 1e-5f);
        ASSERT_TRUE(platform.getComponentInChildren<MeshRenderer>());
        const Bounds drawn = platform.getComponentInChildren<MeshRenderer>()->worldBounds();
        EXPECT_NEAR(drawn.min.z, c.drawnFront, 1e-4f);
        EXPECT_NEAR(drawn.max.z, 2.3f, 1e-4f) << "the back stays where the collider's is";
        // The top and the sides must not grow with the front, or the goal would look larger than
        // what it catches.
        EXPECT_NEAR(drawn.max.y, -2, 1e-4f);
        EXPECT_NEAR(drawn.min.x, -1, 1e-4f);
        EXPECT_NEAR(drawn.max.x, 1, 1e-4f);
        // Removed before the next case, so the stages do not pile up in the same place.
        world.destroy(root);
    }
}

// A tilted plain base still slides along the world's x or y: its arrows must point that
// way, also on a mirrored stage, while an angled base's arrows follow the tilt it slides on.
TEST_F(StageBuildTest, SlideArrowsPointWhereTheBaseMoves) {
    // Three plain bases, one for each way of sliding, and an angled one. Their tilts differ in
    // size and sign, so an arrow that merely kept its base's tilt would miss the expected heading.
    static constexpr const char* kTilted = R"({
      "start": {"position": [-2, 4]},
      "goal": {"position": [2, -2]},
      "platforms": [
        {"kind": "base", "name": "across", "position": [0, 1], "rotation": -30, "movableType": "MoveHorizontal"},
        {"kind": "base", "name": "updown", "position": [1, 2], "rotation": 25, "movableType": "MoveVertical"},
        {"kind": "base", "name": "free", "position": [-1, 0], "rotation": -38, "movableType": "Move"},
        {"kind": "base", "name": "ramp", "position": [-1, 2], "rotation": 20, "movableType": "MoveHorizontal",
         "isAngle": true, "slidePosition": [0.5, 0], "limitX": [-1, 1], "limitY": [0, 0]}
      ]
    })";
    // The on-screen direction of an arrow's own x or y axis, as an angle in degrees (mod 180).
    auto heading = [](const Ref<GameObject>& arrow, vec3 axis) {
        // A fourth component of 0 makes this a direction: the matrix turns and scales it but does
        // not move it.
        const vec4 d = arrow->transform().localToWorldMatrix() * vec4(axis, 0);
        float deg = std::atan2(d.y, d.x) * 57.29578f;
        // An arrow and its opposite count as the same line. Adding 360 first keeps the remainder
        // positive: -160 becomes 200 and then 20, the same as a heading of 20.
        return std::fmod(deg + 360.0f, 180.0f);
    };
    // Distance between two headings where 180 meets 0 again: 179.99 against 0 gives the smaller of
    // 179.99 and 0.01, so a tiny error on the far side still passes.
    auto near = [](float deg, float want) { return std::min(std::fabs(deg - want), 180 - std::fabs(deg - want)); };
    for (bool mirrored : {false, true}) {
        std::string json = kTilted;
        // Position 1 is just after the opening brace, so the switch becomes the first member of
        // the same description.
        if (mirrored) json.insert(1, R"("reverse": true,)");
        GameObject& root = clone(mirrored ? "tilted_r" : "tilted", json.c_str());
        // The scale is set and not multiplied, so x ends at -1 whatever it was before.
        if (mirrored) root.transform().find("platforms")->setLocalScale(vec3(-1, 1, 1));
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        // Both arrows are checked on each base, including the ones its movable type keeps hidden,
        // because their directions do not depend on which is shown.
        for (const char* name : {"platforms/across", "platforms/updown", "platforms/free"}) {
            auto* base = at(root, name).getComponent<PlatMovableCtrl>();
            ASSERT_TRUE(base);
            EXPECT_LT(near(heading(base->arrow_horizontal, vec3(1, 0, 0)), 0), 0.01f) << name;
            EXPECT_LT(near(heading(base->arrow_vertical, vec3(0, 1, 0)), 90), 0.01f) << name;
        }
        auto* ramp = at(root, "platforms/ramp").getComponent<PlatMovableCtrl>();
        // Mirroring turns a tilt of 20 degrees into 180 - 20 = 160, and the ramp's arrow has to
        // follow it.
        EXPECT_LT(near(heading(ramp->arrow_horizontal, vec3(1, 0, 0)), mirrored ? 160 : 20), 0.01f);
    }
}

TEST_F(StageBuildTest, PropsCarryTheirComponentsAndTuning) {
    GameObject& root = clone("full", test::kFullStageFile);
    auto* mover = at(root, "platforms/autoMove4").getComponent<PlatAutoMoveCtrl>();
    ASSERT_TRUE(mover && mover->platform && mover->rb);
    EXPECT_EQ(mover->autoMoveType, AutoMoveType::MoveSlash);
    EXPECT_EQ(mover->moveDistance, 0.7f);
    EXPECT_EQ(mover->moveSpeed, 2.0f);
    EXPECT_TRUE(mover->rb->isKinematic());
    // The kinematic body sits on the moving platform object, which is the part that has to push
    // what stands on it.
    EXPECT_EQ(&mover->rb->gameObject(), mover->platform.get());

    GameObject& beltObj = at(root, "platforms/conveyor5");
    auto* belt = beltObj.getComponent<ConveyorCtrl>();
    ASSERT_TRUE(belt && belt->arrowQuad);
    EXPECT_EQ(belt->DriveDirection, vec3(-1, 0, 0));
    EXPECT_EQ(belt->TargetDriveSpeed, 3.0f);
    EXPECT_EQ(belt->_forcePower, 40.0f);
    EXPECT_TRUE(belt->IsOn);
    EXPECT_TRUE(beltObj.getComponent<BoxCollider>()) << "a belt needs a solid collider on its own object";
    // The belt drives towards negative x, so the arrow quad is flipped by a negative x scale.
    EXPECT_LT(belt->arrowQuad->transform().localScale().x, 0) << "chevrons point the way the belt drives";
    EXPECT_TRUE(belt->arrowQuad->sharedMaterial()->mainTexture());

    GameObject& ball = at(root, "platforms/bouncy6");
    ASSERT_TRUE(ball.getComponent<BouncyObjCtrl>());
    EXPECT_EQ(ball.getComponent<BouncyObjCtrl>()->power, 12.0f);
    ASSERT_TRUE(ball.getComponent<SphereCollider>());
    EXPECT_EQ(ball.getComponent<SphereCollider>()->radius(), 0.3f);

    GameObject& spinner = at(root, "platforms/spinner7");
    ASSERT_TRUE(spinner.getComponent<ObjectRotater>());
    EXPECT_EQ(spinner.getComponent<ObjectRotater>()->rotateSpd, -45.0f);
    ASSERT_TRUE(spinner.getComponent<Rigidbody>());
    EXPECT_TRUE(spinner.getComponent<Rigidbody>()->isKinematic()) << "a spinner pushes what it turns into";

    ASSERT_TRUE(at(root, "platforms/wall").getComponent<BoxCollider>());
    EXPECT_EQ(at(root, "platforms/wall").getComponent<BoxCollider>()->size(), vec3(0.3f, 4, 1));
}

// The checks read world positions, taken after the controller has mirrored the stage, and cover
// the start, the goal, a base, a belt's drive direction and a rail's line.
TEST_F(StageBuildTest, AMirroredCannonStageIsMirroredByItsControllerWithoutMissingReceivers) {
    GameObject& root = clone("mirrored", test::kMirroredCannonStageFile);
    auto* ctrl = root.getComponent<StageCtrl>();
    ASSERT_TRUE(ctrl);
    EXPECT_TRUE(ctrl->isCannon);
    EXPECT_TRUE(ctrl->reverse);
    EXPECT_TRUE(ctrl->IsReversed());
    EXPECT_FALSE(root.find("_Start/gate"));
    ASSERT_TRUE(ctrl->startCannon);
    EXPECT_EQ(ctrl->startCannon.get(), at(root, "_Start/cannon").getComponent<StartCannonCtrl>());
    EXPECT_TRUE(ctrl->startCannon->receivesTaps());
    EXPECT_TRUE(ctrl->door) << "a cannon stage's door is set by the template";

    EXPECT_EQ(at(root, "_Start").transform().position(), vec3(-1.5f, 5, 0));
    EXPECT_EQ(at(root, "_Goal").transform().position(), vec3(2, -2, 0));
    EXPECT_NEAR(at(root, "platforms/free").transform().position().x, -1, 1e-5);
    EXPECT_NEAR(at(root, "platforms/belt").getComponent<ConveyorCtrl>()->DriveDirection.x, -1, 1e-5);
    auto* rail = at(root, "_Rails/rail0").getComponent<RailCtrl>();
    EXPECT_NEAR(rail->line->position(1).x, -2, 1e-5) << "the rail is redrawn between its mirrored ends";
    EXPECT_FALSE(log.contains("", LogLevel::Error)) << "every mirrored child answered its message";

    // Mirrored, the file's aim of 45 degrees becomes 135: the cannon sits behind the
    // character along that aim (its push goes that way) and its barrel points along it.
    const Transform& cannon = at(root, "_Start/cannon").transform();
    // At 135 degrees the aim is about (-0.71, 0.71). Half a unit back from a point 0.55 above the
    // start gives x 0.35 and y 0.2, hence right of the start and below 0.55.
    EXPECT_GT(cannon.localPosition().x, 0);
    EXPECT_LT(cannon.localPosition().y, 0.55f);
    EXPECT_NEAR(cannon.up().x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(cannon.up().y, std::sqrt(0.5f), 1e-5);
}

// Before the shot the character waits in the barrel (legs inside, head out of the mouth),
// and the cannon rests on the line 0.3 under the character's feet where cannon stages lay
// its ledge; the launch point, which decides the shot, stays behind the character's middle.
TEST_F(StageBuildTest, TheCharacterWaitsInTheCannonWhichRestsOnItsLedgeLine) {
    // One cannon to build: the aim in degrees as the file gives it, and whether the stage is
    // mirrored, which turns the aim over.
    struct Case {
        float aim;
        bool reverse;
        bool nearLevel;  // its longest barrel stops short of the line, and it is too level to hold legs
    };
    // The aims cover straight up, a slant both plain and mirrored, one that leans left without
    // mirroring, and low ones. Earlier clones stay in the world, but each lookup starts at its own
    // root.
    for (const Case c : {Case{90, false, false}, Case{64.5f, false, false}, Case{64.5f, true, false},
                         Case{125, false, false}, Case{15, false, false}, Case{40, true, false}, Case{5, false, true}}) {
        SCOPED_TRACE("aim " + std::to_string(c.aim) + (c.reverse ? " mirrored" : ""));
        const std::string json = R"({"isCannon": true, "reverse": )" + std::string(c.reverse ? "true" : "false") +
                                 R"(, "start": {"position": [1.2, 0.5], "cannonAim": )" + std::to_string(c.aim) +
                                 R"(}, "goal": {"position": [-2, -2]}, "platforms": []})";
        GameObject& root = clone("cannon", json.c_str());
        const vec3 start = at(root, "_Start").transform().position();
        // Mirroring flips the sign of x only: 64.5 becomes 115.5, with the same sine and the
        // opposite cosine.
        const float aim = glm::radians(c.reverse ? 180 - c.aim : c.aim);
        const vec3 dir(std::cos(aim), std::sin(aim), 0);

        const Transform& cannon = at(root, "_Start/cannon").transform();
        // The launch point lies half a unit behind the character's middle, which is 0.55 above the
        // start. Aimed straight up, that is 0.05 above the start.
        const vec3 launch = start + vec3(0, 0.55f, 0) - 0.5f * dir;
        EXPECT_NEAR(glm::length(cannon.position() - launch), 0, 1e-5) << "the launch point";

        // Finds the lowest point over the vertices of every mesh of the cannon, each taken to
        // world space. Bounding boxes would not do: the corners of a slanted barrel's box can
        // reach lower than the barrel.
        float lowest = 1e9f;
        for (MeshRenderer* m : at(root, "_Start/cannon").getComponentsInChildren<MeshRenderer>())
            for (vec3 v : m->mesh()->positions()) lowest = std::min(lowest, m->transform().transformPoint(v).y);
        const float line = start.y - 0.15f;
        // For the nearly level aim it is enough that nothing goes below the line; the checks on
        // the character in the barrel are skipped.
        if (c.nearLevel) {
            EXPECT_GT(lowest, line) << "nothing of the cannon reaches through its ledge";
            continue;
        }
        EXPECT_NEAR(lowest, line, 2e-3f) << "the cannon stands on its ledge line";

        const Transform& barrel = at(root, "_Start/cannon/barrel").transform();
        const Bounds& shape = at(root, "_Start/cannon/barrel").getComponent<MeshRenderer>()->mesh()->bounds();
        // The point is taken into the barrel's own space, where y runs along the barrel. It is
        // inside when its distance from that axis is under the mesh's half width and its y lies
        // between the two ends.
        auto inBarrel = [&](float height) {
            const vec3 p = vec3(barrel.worldToLocalMatrix() * vec4(start + vec3(0, height, 0), 1));
            return std::hypot(p.x, p.z) < shape.max.x && p.y > shape.min.y && p.y < shape.max.y;
        };
        // Looks only at the distance along the barrel, not sideways, since a head beyond the mouth
        // may be off the axis.
        auto pastMouth = [&](float height) {
            return vec3(barrel.worldToLocalMatrix() * vec4(start + vec3(0, height, 0), 1)).y > shape.max.y;
        };
        // The heights are measured from the start point upwards in the world, so on a slanted
        // cannon the body crosses the barrel at an angle and the samples are not equally deep in
        // it.
        EXPECT_TRUE(inBarrel(0.25f)) << "shins";
        EXPECT_TRUE(inBarrel(0.45f)) << "thighs";
        EXPECT_TRUE(pastMouth(0.95f)) << "the head shows";
    }
}

TEST_F(StageBuildTest, TheGateWingsSwingDownOnceOpened) {
    GameObject& root = clone("full", test::kFullStageFile);
    StartGateCtrl& gate = *root.getComponent<StageCtrl>()->startGate;
    Rigidbody& left = *gate.leftFlip;
    Rigidbody& right = *gate.rightFlip;
    const vec3 leftAt = left.transform().position(), rightAt = right.transform().position();
    // Stepped while still shut, so a wing that sagged under its own weight would be caught before
    // the gate is opened.
    steps(10);
    EXPECT_EQ(left.transform().position(), leftAt) << "closed wings stay put";
    gate.openGate();
    simulate(1.0);
    for (Rigidbody* wing : {&left, &right}) {
        // Hanging from its outer edge: the wing's long side points down, its middle has dropped.
        EXPECT_GT(std::abs(wing->transform().up().x), 0.8f) << wing->gameObject().name();
        EXPECT_LT(wing->transform().position().y, leftAt.y - 0.15f) << wing->gameObject().name();
    }
    // Each wing may drift only 0.05 towards the other, so wings hinged at the wrong edge would
    // fail here although they hang down.
    EXPECT_LT(left.transform().position().x, leftAt.x + 0.05f) << "the left wing stays on the left";
    EXPECT_GT(right.transform().position().x, rightAt.x - 0.05f);
    // The holding collider has to go off as well, or the character would stay up on an open gate.
    EXPECT_FALSE(gate.leftCollider->enabled());
}

TEST_F(StageBuildTest, TheGoalAreaAndTheTapBoxesAnswerTheQueriesTheStageMakes) {
    GameObject& root = clone("full", test::kFullStageFile);
    StageCtrl& ctrl = *root.getComponent<StageCtrl>();
    steps(1);
    // A pelvis resting on the goal platform lies in the goal area.
    const vec3 onGoal = at(root, "_Goal").transform().position() + vec3(0, 0.2f, 0);
    auto hits = physics.overlapSphere(onGoal, 0.1f);
    // The sphere may touch several colliders, the platform among them, so the goal area is
    // searched for in the list.
    EXPECT_NE(std::find(hits.begin(), hits.end(), ctrl.goalArea.get()), hits.end());
    // The pick ray with the stage's mask finds the base's tap box, seen from the camera side.
    const vec3 base = at(root, "platforms/slider").transform().position();
    // The ray starts 50 in front of the base and runs 100 along z, well past it. The offset of 0.7
    // and 0.2 keeps it off the centre, so the box must have some width to be hit.
    auto hit = physics.raycast(base + vec3(0.7f, 0.2f, -50), vec3(0, 0, 1), 100, ctrl.movableLayerMask);
    ASSERT_TRUE(hit);
    // The ray meets the tap box, a child object, so the base's controller is looked up through its
    // parents.
    EXPECT_EQ(hit->object->getComponentInParent<PlatMovableCtrl>(),
              at(root, "platforms/slider").getComponent<PlatMovableCtrl>());
    // A box falling through a base's tap box is not stopped by it.
    Rigidbody& box = this->box("crate", base + vec3(0, 1.0f, 0), vec3(0.2f));
    simulate(1.0);
    // The crate starts 1 above the base and must end more than 1 below it, so it has passed right
    // through and not just sunk in.
    EXPECT_LT(box.transform().position().y, base.y - 1) << "the surface is off and the tap box is ray-only";
}

}  // namespace
}  // namespace tumble
