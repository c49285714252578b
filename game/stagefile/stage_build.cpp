#include "game/stagefile/stage_build.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/content/stage_materials.h"
#include "game/mechanics/door_ctrl.h"
#include "game/mechanics/goal_obj_ctrl.h"
#include "game/mechanics/rail_ctrl.h"
#include "game/mechanics/start_cannon_ctrl.h"
#include "game/mechanics/start_gate_ctrl.h"
#include "game/stage/stage_ctrl.h"
#include "game/stagefile/confetti_on_enable.h"
#include "game/stagefile/platform_build.h"
#include "game/stagefile/stage_layers.h"
#include "game/stagefile/stage_meshes.h"

namespace tumble {

namespace {

// Start gate, around the character who stands at (0, 0.15) under "_Start".
constexpr float kFeetY = 0.15f;
constexpr float kWingThickness = 0.12f;
constexpr float kWingDepth = 0.8f;
constexpr float kWingMass = 0.5f;
constexpr float kPostWidth = 0.16f;
constexpr float kPostHeight = 1.45f;
constexpr float kGateTapDepth = 0.6f;  // shallower than a base's tap box, so a base in front wins the ray
// How far behind the character's middle the cannon's launch point sits, along the aim: at its feet.
constexpr float kCannonBack = 0.5f;
constexpr float kCharacterMiddle = 0.55f;  // above _Start
// The character waits in the barrel: the mouth stands this far past its middle along the aim,
// so its legs are inside and its chest and head show; the barrel is wide enough for its legs.
constexpr float kCannonMouthPast = -0.02f;
constexpr float kCannonRadius = 0.32f;
constexpr float kCannonTrimRadius = kCannonRadius * 1.12f;
constexpr float kCannonTrimLength = 0.12f;
// Cannon stages lay the cannon's ledge 0.3 under the character's feet; the barrel's lowest
// edge rests on that line, so its breech end is cut to the aim.
constexpr float kCannonGroundY = -0.15f;  // above _Start
constexpr float kCannonMinLength = 0.5f;  // upward aims need 0.6 at least; this bounds a downward one
constexpr float kCannonMaxLength = 1.5f;
// A wheel on the barrel's front, on the ledge line where the axis runs low enough for it.
constexpr float kCannonWheelRadius = 0.24f;
constexpr float kCannonWheelThickness = 0.08f;

// Goal: the door stands on the goal platform this far back, short of the room's back wall.
constexpr float kDoorZ = 1.8f;
constexpr float kDoorWidth = 0.75f;
constexpr float kDoorHeight = 1.35f;
constexpr float kFrameThickness = 0.12f;
constexpr float kGoalPlatformFront = -0.6f;  // z of the goal platform's front face
constexpr float kGoalPlatformBack = 2.3f;
constexpr float kGoalAreaDepth = 2.0f;
// An apron is a fixed block lying just under the goal's top and across its whole width,
// deeper than the goal platform. The goal's look reaches a hair in front of the apron's
// face, or the apron's top and face would hide the goal behind its own colour.
constexpr float kApronTopGap = 0.05f;
constexpr float kApronFaceLead = 0.01f;
constexpr float kEdgeSlack = 1e-4f;

// The groove is drawn 0.02 further back than this, so the rail stays in front of it.
constexpr float kRailZ = 0.4f;  // behind the platforms' middle
constexpr float kRailWidth = 0.06f;
constexpr float kRailEndRadius = 0.08f;
constexpr float kRailGrooveWidth = 0.12f;
constexpr Color kRailGroove = Color::hex(0x6b7089);

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

/// The z of the goal platform's drawn front face: its own front, or a hair in front of the
/// deepest apron under it.
float goalDrawnFront(const StageDef& def) {
    const GoalDef& g = def.goal;
    const float left = g.position.x - g.platformSize.x / 2, right = g.position.x + g.platformSize.x / 2;
    float front = kGoalPlatformFront;
    for (const PlatformDef& p : def.platforms) {
        if (!std::holds_alternative<FixedDef>(p.kind) || std::fmod(p.rotation, 180.0f) != 0) continue;
        const float top = p.position.y + p.size.y / 2;
        const bool under = top <= g.position.y + kEdgeSlack && top >= g.position.y - kApronTopGap;
        const bool across = p.position.x - p.size.x / 2 <= left + kEdgeSlack &&
                            p.position.x + p.size.x / 2 >= right - kEdgeSlack;
        if (under && across) front = std::min(front, -p.depth / 2 - kApronFaceLead);
    }
    return front;
}

/// Where the cannon's drawn barrel runs along its own axis (local y, from the launch point).
struct CannonModel {
    float breechY;
    float mouthY;
    float wheelY;  ///< the wheel's centre, on the axis (off it a mirrored stage would misplace it)
};

/// The barrel for an aim in degrees: its mouth just past the character's middle, its breech
/// end where the barrel's lowest edge meets the ledge line (within the length bounds).
CannonModel cannonModel(float aimDegrees) {
    const float aim = glm::radians(aimDegrees);
    const float up = std::sin(aim), side = std::abs(std::cos(aim));
    const float mouth = kCannonBack + kCannonMouthPast;
    float length = kCannonMaxLength;
    // The launch point stands at kCharacterMiddle - kCannonBack * up; the breech rim's lowest
    // point is trim radius * side under the axis.
    if (up > 1e-3f) {
        const float breech = kCannonBack + (kCannonGroundY - kCharacterMiddle + kCannonTrimRadius * side) / up;
        length = std::clamp(mouth - breech, kCannonMinLength, kCannonMaxLength);
    }
    float wheel = mouth - length;
    if (up > 1e-3f) wheel = (kCannonGroundY + kCannonWheelRadius - kCharacterMiddle) / up + kCannonBack;
    return {mouth - length, mouth, std::clamp(wheel, mouth - length, mouth)};
}

MeshRenderer& addMesh(GameObject& obj, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material) {
    return obj.addComponent<MeshRenderer>(std::move(mesh), material);
}

// Adds a rounded block centred at `centre` in the parent's space. The corner radius is at most
// 0.06 and stays below half the shorter side of the face. Without `solid` the block is visible but
// has no collider.
GameObject& addBlock(GameObject& parent, std::string name, vec3 centre, vec3 size, const std::shared_ptr<Material>& m,
                     bool solid) {
    GameObject& obj = parent.addChild(std::move(name));
    obj.transform().setLocalPosition(centre);
    addMesh(obj, StageMeshes::roundedBox(size, std::min(0.06f, 0.45f * std::min(size.x, size.y))), m);
    if (solid) obj.addComponent<BoxCollider>(size);
    return obj;
}

class StageRecipe {
public:
    explicit StageRecipe(StageDef def) : def_(std::move(def)) {}

    void build(GameObject& root) const {
        World& world = root.world();
        // The controller comes first: the world wakes components in creation order, and its
        // creation step (mirroring) must see its fields already set below.
        StageCtrl& ctrl = root.addComponent<StageCtrl>();
        ctrl.sleepDetectTime = def_.sleepDetectTime;
        ctrl.forceQuitTime = def_.forceQuitTime;
        ctrl.isCannon = def_.isCannon;
        ctrl.reverse = def_.reverse;

        // Resolved once here and passed on, so that the start and the platforms agree on the same
        // layers.
        StageLayers layers = resolveLayers(world);
        ctrl.movableLayerMask = layers.movableMask;

        buildStart(root, ctrl, layers);
        buildGoal(root, ctrl);
        // A stage without rails gets no "_Rails" object at all.
        if (!def_.rails.empty()) buildRails(root);
        GameObject& platforms = root.addChild("platforms");
        ctrl.platforms = platforms.ref();
        for (const PlatformDef& p : def_.platforms) buildPlatform(platforms, p, layers);
    }

private:
    // Finds the layers for tap boxes and the mask for movable objects. Running out of layers or
    // having no physics is logged and does not stop the build.
    StageLayers resolveLayers(World& world) const {
        StageLayers l;
        PhysicsWorld* physics = world.service<PhysicsWorld>();
        if (!physics) {
            world.log().error("stage " + inQuotes(def_.name) +
                              ": no physics service in this world; its platforms will neither collide nor be picked");
            l.movableMask = 0;
            return l;
        }
        PhysicsLayers& table = physics->layers();
        // Falls back to the Default layer, so the caller always gets a usable index.
        auto rayOnly = [&](std::string_view name) {
            const int index = ensureRayOnlyLayer(table, name);
            if (index >= 0) return index;
            world.log().error("stage " + inQuotes(def_.name) + ": no free physics layer for '" + std::string(name) +
                              "'; its colliders go on Default and collide");
            return int(PhysicsLayers::kDefault);
        };
        l.movable = rayOnly(kMovableLayer);
        l.stageTap = rayOnly(kStageTapLayer);
        // The mask is made from the names in the definition alone. The movable layer is not added
        // by itself, and an empty list leaves the mask at 0.
        l.movableMask = 0;
        for (const std::string& name : def_.movableLayerMask) {
            const int index = table.add(name);
            if (index < 0)
                world.log().error("stage " + inQuotes(def_.name) + ": no free physics layer for " + inQuotes(name));
            l.movableMask |= PhysicsLayers::bit(index);
        }
        return l;
    }

    void buildStart(GameObject& root, StageCtrl& ctrl, const StageLayers& layers) const {
        GameObject& start = root.addChild("_Start");
        // Gate and cannon are built relative to this point, so moving the start moves everything
        // with it.
        start.transform().setLocalPosition(vec3(def_.start.position, 0));
        // One kind of start is built, and the controller's reference to the other keeps its
        // default.
        if (def_.isCannon)
            ctrl.startCannon = buildCannon(start, layers).refAs<StartCannonCtrl>();
        else
            ctrl.startGate = buildGate(start, layers).refAs<StartGateCtrl>();
    }

    // Builds a trapdoor of two wings between two posts. With a width of 2, each wing is 1 wide and
    // centred at x -0.5 or 0.5, so the wings meet in the middle and their outer edges are at -1
    // and 1.
    StartGateCtrl& buildGate(GameObject& start, const StageLayers& layers) const {
        const StageMaterials& mats = stageMaterials();
        const float w = def_.start.gateWidth;
        GameObject& gate = start.addChild("gate");
        gate.setLayer(layers.stageTap);
        auto& gateCtrl = gate.addComponent<StartGateCtrl>();
        // One tap box covers posts and opening: for a width of 2 it is 2.42 wide and 1.65 high.
        gate.addComponent<BoxCollider>(vec3(w + 2 * kPostWidth + 0.1f, kPostHeight + 0.2f, kGateTapDepth),
                                       vec3(0, kPostHeight / 2, 0));

        // Puts the top of the wings level with the feet: centre 0.09 plus half the thickness,
        // 0.06, gives 0.15.
        const float wingY = kFeetY - kWingThickness / 2;
        const vec3 wingSize(w / 2, kWingThickness, kWingDepth);
        for (int side : {-1, 1}) {
            const bool left = side < 0;
            // Each wing hangs from the gate's outer edge and swings down on its own weight.
            GameObject& wing = addBlock(gate, left ? "leftFlip" : "rightFlip", vec3(side * w / 4, wingY, 0), wingSize,
                                        mats.gate, true);
            wing.setLayer(layers.stageTap);
            auto& rb = wing.addComponent<Rigidbody>(kWingMass);
            // Starts out kinematic, so the wing stays level under gravity until the body is
            // released.
            rb.setKinematic(true);
            rb.setDamping(0.1f, 0.6f);
            auto& hinge = wing.addComponent<HingeJoint>();
            // The anchor is in the wing's own space. From its centre at w / 4, another w / 4
            // outwards reaches the outer edge.
            hinge.setAnchor(vec3(side * w / 4, 0, 0));
            hinge.setAxes(vec3(0, 0, 1), vec3(1, 0, 0));
            // The limits differ in sign because the wings reach in opposite directions from their
            // hinges. A positive turn about z takes +x towards +y, so the left wing, reaching to
            // +x, drops with negative angles and the right one with positive angles. Each can fall
            // 100 degrees, a little past straight down, and cannot rise above level.
            hinge.setLimits(left ? -100.0f : 0.0f, left ? 0.0f : 100.0f);
            hinge.setUseLimits(true);

            // A separate, fixed box with the place and size of the closed wing. The wing itself is
            // on the tap layer, so this is the collider handed to the controller for that side.
            GameObject& hold = gate.addChild(left ? "leftHold" : "rightHold");
            hold.transform().setLocalPosition(vec3(side * w / 4, wingY, 0));
            auto& holdCollider = hold.addComponent<BoxCollider>(wingSize);
            (left ? gateCtrl.leftFlip : gateCtrl.rightFlip) = rb.refAs<Rigidbody>();
            (left ? gateCtrl.leftCollider : gateCtrl.rightCollider) = holdCollider.refAs<Collider>();

            // The inner face lies at w / 2, right beside the wing's hinge. The height puts the
            // post's foot at 0.03, level with the underside of the wings.
            GameObject& post = addBlock(gate, left ? "post.L" : "post.R",
                                        vec3(side * (w / 2 + kPostWidth / 2), kPostHeight / 2 + kFeetY - kWingThickness,
                                             0),
                                        vec3(kPostWidth, kPostHeight, kWingDepth), mats.gate, true);
            GameObject& cap = post.addChild("cap");
            cap.transform().setLocalPosition(vec3(0, kPostHeight / 2 + 0.05f, 0));
            // The cap's radius of 0.128 is more than half the post's width, so it overhangs as a
            // knob. It has no collider.
            addMesh(cap, StageMeshes::sphere(kPostWidth * 0.8f), mats.doorLeaf);
        }
        return gateCtrl;
    }

    StartCannonCtrl& buildCannon(GameObject& start, const StageLayers& layers) const {
        const StageMaterials& mats = stageMaterials();
        const float aim = glm::radians(def_.start.cannonAim);
        const vec2 dir(std::cos(aim), std::sin(aim));
        GameObject& cannon = start.addChild("cannon");
        cannon.setLayer(layers.stageTap);
        // The cannon sits behind the character along the aim; its barrel (local +y) points at it.
        cannon.transform().setLocalPosition(vec3(vec2(0, kCharacterMiddle) - dir * kCannonBack, 0));
        cannon.transform().setLocalEulerAngles(vec3(0, 0, def_.start.cannonAim - 90));
        auto& cannonCtrl = cannon.addComponent<StartCannonCtrl>();
        // Tapped anywhere from the breech (local y -0.88 at the longest) to above the character's head.
        cannon.addComponent<BoxCollider>(vec3(1.2f, 2.45f, kGateTapDepth), vec3(0, -0.025f, 0));

        const CannonModel model = cannonModel(def_.start.cannonAim);
        const float middle = (model.breechY + model.mouthY) / 2, half = (model.mouthY - model.breechY) / 2;
        GameObject& barrel = cannon.addChild("barrel");
        barrel.transform().setLocalPosition(vec3(0, middle, 0));
        addMesh(barrel, StageMeshes::cylinder(kCannonRadius, 2 * half), mats.cannon);
        // Trim bands at both ends, flush with them, so nothing hangs past the ledge line.
        GameObject& ring = barrel.addChild("ring");
        ring.transform().setLocalPosition(vec3(0, half - kCannonTrimLength / 2, 0));
        addMesh(ring, StageMeshes::cylinder(kCannonTrimRadius, kCannonTrimLength), mats.cannonTrim);
        GameObject& breech = barrel.addChild("breech");
        breech.transform().setLocalPosition(vec3(0, -half + kCannonTrimLength / 2, 0));
        addMesh(breech, StageMeshes::cylinder(kCannonTrimRadius, kCannonTrimLength), mats.cannonTrim);
        // The wheel faces the camera in front of the barrel; a disc about z, it reads the
        // same at any aim.
        GameObject& wheel = cannon.addChild("wheel");
        wheel.transform().setLocalPosition(vec3(0, model.wheelY, -kCannonTrimRadius - kCannonWheelThickness / 2));
        wheel.transform().setLocalEulerAngles(vec3(90, 0, 0));
        addMesh(wheel, StageMeshes::cylinder(kCannonWheelRadius, kCannonWheelThickness), mats.cannonTrim);
        GameObject& hub = wheel.addChild("hub");
        hub.transform().setLocalPosition(vec3(0, -kCannonWheelThickness / 2, 0));  // the wheel's -y faces the camera
        addMesh(hub, StageMeshes::cylinder(kCannonWheelRadius * 0.35f, kCannonWheelThickness), mats.cannon);
        return cannonCtrl;
    }

    void buildGoal(GameObject& root, StageCtrl& ctrl) const {
        const StageMaterials& mats = stageMaterials();
        const GoalDef& g = def_.goal;
        GameObject& goal = root.addChild("_Goal");
        goal.transform().setLocalPosition(vec3(g.position, 0));

        ctrl.door = buildDoor(goal).refAs<DoorCtrl>();

        GameObject& area = goal.addChild("area");
        area.transform().setLocalPosition(vec3(0, g.areaSize.y / 2, 0));
        auto& areaBox = area.addComponent<BoxCollider>(vec3(g.areaSize, kGoalAreaDepth));
        areaBox.setTrigger(true);
        area.addComponent<GoalObjCtrl>();
        ctrl.goalArea = areaBox.refAs<Collider>();

        const float middle = (kGoalPlatformBack + kGoalPlatformFront) / 2;
        GameObject& platform = goal.addChild("platform");
        platform.transform().setLocalPosition(vec3(0, -g.platformSize.y / 2, middle));
        platform.addComponent<BoxCollider>(vec3(g.platformSize, kGoalPlatformBack - kGoalPlatformFront));
        ctrl.goalPlatform = platform.ref();
        // The look lives on a child, so that it may reach over the apron while the collider
        // keeps the platform's own extent.
        const float front = goalDrawnFront(def_);
        GameObject& look = platform.addChild("look");
        look.transform().setLocalPosition(vec3(0, 0, (kGoalPlatformBack + front) / 2 - middle));
        addMesh(look,
                StageMeshes::roundedBox(vec3(g.platformSize, kGoalPlatformBack - front),
                                        std::min(0.08f, 0.45f * g.platformSize.y)),
                mats.goalPlatform);
    }

    // Builds a door that is only seen: frame, leaf and knob have no colliders, so nothing bumps
    // into them while the leaf turns.
    DoorCtrl& buildDoor(GameObject& goal) const {
        const StageMaterials& mats = stageMaterials();
        GameObject& door = goal.addChild("door");
        door.transform().setLocalPosition(vec3(def_.goal.doorX, 0, kDoorZ));
        auto& doorCtrl = door.addComponent<DoorCtrl>();

        const float t = kFrameThickness, halfW = kDoorWidth / 2;
        GameObject& frame = door.addChild("frame");
        // The jambs are taller than the opening by one frame thickness, half at each end. They run
        // 0.06 into the lintel above and 0.06 into the platform below, so no gap shows.
        addBlock(frame, "jamb.L", vec3(-halfW - t / 2, kDoorHeight / 2, 0), vec3(t, kDoorHeight + t, 0.2f), mats.doorFrame,
                 false);
        addBlock(frame, "jamb.R", vec3(halfW + t / 2, kDoorHeight / 2, 0), vec3(t, kDoorHeight + t, 0.2f), mats.doorFrame,
                 false);
        // Slightly deeper than the jambs, so the overlapping front faces do not lie in one plane.
        addBlock(frame, "lintel", vec3(0, kDoorHeight + t / 2, 0), vec3(kDoorWidth + 2 * t, t, 0.22f), mats.doorFrame,
                 false);

        // The hinge sits on the door's left edge; the leaf hangs from it, so turning the
        // hinge about y swings the leaf back into the room.
        GameObject& hinge = door.addChild("doorHinge");
        hinge.transform().setLocalPosition(vec3(-halfW, 0, 0));
        // Half a door's width from the hinge brings the closed leaf back to the middle of the
        // frame. Being 0.02 smaller leaves a gap of 0.01 on each side.
        GameObject& leaf = addBlock(hinge, "leaf", vec3(halfW, kDoorHeight / 2, 0),
                                    vec3(kDoorWidth - 0.02f, kDoorHeight - 0.02f, 0.08f), mats.doorLeaf, false);
        GameObject& knob = leaf.addChild("knob");
        // Near the edge away from the hinge, and in front of the leaf's face at z -0.04. As a
        // child of the leaf it turns with it.
        knob.transform().setLocalPosition(vec3(halfW - 0.14f, -0.05f, -0.07f));
        addMesh(knob, StageMeshes::sphere(0.05f), mats.doorKnob);
        doorCtrl.doorHinge = hinge.ref();

        for (int side : {-1, 1}) {
            GameObject& c = door.addChild(side < 0 ? "confetti.L" : "confetti.R");
            c.transform().setLocalPosition(vec3(side * (halfW + 0.35f), kDoorHeight, -0.4f));
            ParticleSettings s;
            s.count = 36;
            // Up, outwards from the door and a little towards the camera; normalized so that the
            // speed range alone sets how fast pieces fly.
            s.direction = glm::normalize(vec3(side * 0.5f, 1, -0.3f));
            s.spreadDegrees = 30;
            s.speedMin = 4;
            s.speedMax = 7;
            s.gravity = 9;
            s.sizeMin = 0.08f;
            s.sizeMax = 0.16f;
            s.lifetime = 2.5f;
            // Each side gets its own seed, so the two bursts need not show the same pattern.
            s.seed = side < 0 ? 11 : 12;
            c.addComponent<ParticleBurst>(s);
            c.addComponent<ConfettiOnEnable>();
            // Left switched off: activating the object later is what makes ConfettiOnEnable play
            // the burst.
            c.setActive(false);
            doorCtrl.confettiList.push_back(c.ref());
        }
        return doorCtrl;
    }

    // Each rail is a line with a groove behind it and a ball at either end. The balls double as
    // the points from which RailCtrl knows the rail's ends.
    void buildRails(GameObject& root) const {
        GameObject& rails = root.addChild("_Rails");
        for (size_t i = 0; i < def_.rails.size(); ++i) {
            const RailDef& r = def_.rails[i];
            GameObject& rail = rails.addChild("rail" + std::to_string(i));
            auto& line = rail.addComponent<LineRenderer>();
            line.setWidth(kRailWidth);
            auto& ctrl = rail.addComponent<RailCtrl>();
            // The rail's line is given no positions here; the controller gets the line together
            // with its end points.
            ctrl.line = line.refAs<LineRenderer>();
            // A darker, wider groove behind the white rail keeps it readable on a pale wall.
            // Drawn in the rail's own space, so the mirrored container mirrors it too.
            GameObject& groove = rail.addChild("groove");
            auto& grooveLine = groove.addComponent<LineRenderer>();
            grooveLine.setUseWorldSpace(false);
            // Further back than the rail by 0.02, so the wider groove shows as a border on both
            // sides.
            grooveLine.setPositions({vec3(r.from, kRailZ + 0.02f), vec3(r.to, kRailZ + 0.02f)});
            grooveLine.setWidth(kRailGrooveWidth);
            grooveLine.setColors(kRailGroove, kRailGroove);
            int k = 0;
            // The order matters to anyone reading `points`: end0 is `from` and end1 is `to`.
            for (vec2 p : {r.from, r.to}) {
                GameObject& end = rail.addChild("end" + std::to_string(k++));
                end.transform().setLocalPosition(vec3(p, kRailZ));
                // At 0.16 across, the balls are wider than the groove and hide the cut ends of
                // both lines.
                addMesh(end, StageMeshes::sphere(kRailEndRadius), stageMaterials().railEnd);
                ctrl.points.push_back(end.ref());
            }
        }
    }

    StageDef def_;
};

}  // namespace

TemplatePtr buildStageTemplate(const StageDef& def) {
    // The recipe copies the definition, so the caller's `def` may go away once this returns. The
    // lambda shares ownership, which keeps the recipe alive for as long as the template can still
    // run it.
    auto recipe = std::make_shared<const StageRecipe>(def);
    return makeTemplate(def.name, [recipe](GameObject& root) { recipe->build(root); });
}

}  // namespace tumble
