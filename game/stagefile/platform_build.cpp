#include "game/stagefile/platform_build.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/stage_materials.h"
#include "game/mechanics/bouncy_obj_ctrl.h"
#include "game/mechanics/conveyor_ctrl.h"
#include "game/mechanics/object_rotater.h"
#include "game/mechanics/plat_auto_move_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/stagefile/stage_meshes.h"
#include "game/stagefile/stage_piece.h"
#include "game/stagefile/stage_textures.h"

namespace tumble {

namespace {

constexpr float kTapMargin = 0.2f;      // around a base, so a fingertip beside a thin base still picks it
constexpr float kTapExtraDepth = 0.2f;  // in front of the base, nearer the camera than the gate's tap box
constexpr float kArrowFront = 0.03f;    // arrows float this far in front of the base's face
constexpr vec2 kArrowVerticalSize{0.3f, 0.6f};
constexpr vec2 kArrowHorizontalSize{0.6f, 0.3f};
constexpr vec2 kArrowRotateSize{0.62f, 0.62f};

// Corner radius for a box face: 0.1 at most, and less than half the shorter side so that opposite
// corners cannot meet. A 2 by 0.15 face gets 0.0675, a 2 by 0.5 face gets 0.1.
float roundingFor(vec2 size) { return std::min(0.1f, 0.45f * std::min(size.x, size.y)); }

GameObject& place(GameObject& platforms, const PlatformDef& p) {
    GameObject& obj = platforms.addChild(p.name);
    obj.transform().setLocalPosition(vec3(p.position, 0));
    // Rotation is in degrees about z, which keeps the platform in the stage plane.
    obj.transform().setLocalEulerAngles(vec3(0, 0, p.rotation));
    return obj;
}

// The switch has no default, so a compiler that checks enum switches can point out a new motion
// left unmapped. The return after it serves values outside the enumerators.
MovableType movableTypeOf(BaseDef::Motion m) {
    switch (m) {
        case BaseDef::Motion::None: return MovableType::None;
        case BaseDef::Motion::MoveVertical: return MovableType::MoveVertical;
        case BaseDef::Motion::MoveHorizontal: return MovableType::MoveHorizontal;
        case BaseDef::Motion::Move: return MovableType::Move;
        case BaseDef::Motion::Rotate: return MovableType::Rotate;
    }
    return MovableType::MoveVertical;
}

// Same pattern as movableTypeOf, with vertical movement as the fallback.
AutoMoveType autoMoveTypeOf(AutoMoveDef::Pattern p) {
    switch (p) {
        case AutoMoveDef::Pattern::MoveVertical: return AutoMoveType::MoveVertical;
        case AutoMoveDef::Pattern::MoveHorizontal: return AutoMoveType::MoveHorizontal;
        case AutoMoveDef::Pattern::MoveSlash: return AutoMoveType::MoveSlash;
        case AutoMoveDef::Pattern::MoveBackSlash: return AutoMoveType::MoveBackSlash;
        case AutoMoveDef::Pattern::Rotate: return AutoMoveType::Rotate;
    }
    return AutoMoveType::MoveVertical;
}

void buildBase(GameObject& obj, const PlatformDef& p, const BaseDef& b, const StageLayers& layers) {
    auto& ctrl = obj.addComponent<PlatMovableCtrl>();
    ctrl.movableType = movableTypeOf(b.movableType);
    ctrl.limitX = b.limitX;
    ctrl.limitY = b.limitY;
    ctrl.isAngle = b.isAngle;

    // Everything the player sees and touches sits on "dodai", which an angled base slides
    // inside its tilted parent; a plain base moves as a whole and leaves it at the origin.
    GameObject& dodai = obj.addChild("dodai");
    if (b.isAngle) {
        dodai.transform().setLocalPosition(vec3(b.slidePosition, 0));
        ctrl.dodaiTrn = dodai.ref();
    }
    const vec3 size(p.size, p.depth);
    GameObject& body = dodai.addChild("body");
    // A base that never moves wears its own calmer colour, so a player does not try to drag it.
    const StageMaterials& mats = stageMaterials();
    const auto& look = b.movableType == BaseDef::Motion::None ? mats.fixedBase : mats.dodai;
    body.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, roundingFor(p.size)), look);
    BoxTriangles tris = boxTriangles(size);
    auto& surface = body.addComponent<MeshCollider>(std::move(tris.vertices), std::move(tris.indices));
    ctrl.dodaiCollider.push_back(surface.refAs<Collider>());

    GameObject& tap = dodai.addChild("tap");
    tap.setLayer(layers.movable);
    auto& tapBox = tap.addComponent<BoxCollider>(vec3(p.size + vec2(2 * kTapMargin), p.depth + 2 * kTapExtraDepth));
    ctrl.tapCollider = tapBox.refAs<BoxCollider>();

    const StageTextures& tex = stageTextures();
    // A plain base slides along the world's axes however it is tilted, so its slide arrows
    // are turned back level; an angled base slides along its tilt and its arrows keep it.
    const float slideArrowTurn = b.isAngle ? 0.0f : -p.rotation;
    auto arrow = [&](const char* name, const std::shared_ptr<Texture>& t, vec2 arrowSize, float turn) {
        GameObject& a = dodai.addChild(name);
        a.transform().setLocalPosition(vec3(0, 0, -p.depth / 2 - kArrowFront));
        a.transform().setLocalEulerAngles(vec3(0, 0, turn));
        auto& sprite = a.addComponent<SpriteRenderer>(t);
        sprite.setSize(arrowSize);
        ctrl.arrows.push_back(sprite.refAs<SpriteRenderer>());
        return a.ref();
    };
    ctrl.arrow_vertical = arrow("arrow_vertical", tex.arrowVertical, kArrowVerticalSize, slideArrowTurn);
    ctrl.arrow_horizontal = arrow("arrow_horizontal", tex.arrowHorizontal, kArrowHorizontalSize, slideArrowTurn);
    ctrl.arrow_rotate = arrow("arrow_rotate", tex.arrowRotate, kArrowRotateSize, 0.0f);
}

// The control stays on the placed object while mesh, collider and rigidbody go on a child. The
// child can then move relative to a parent that keeps the platform's starting place and tilt.
void buildAutoMove(GameObject& obj, const PlatformDef& p, const AutoMoveDef& a) {
    auto& ctrl = obj.addComponent<PlatAutoMoveCtrl>();
    ctrl.autoMoveType = autoMoveTypeOf(a.autoMoveType);
    ctrl.moveDistance = a.moveDistance;
    ctrl.moveSpeed = a.moveSpeed;
    ctrl.rotateSpeed = a.rotateSpeed;
    ctrl.reverse = a.reverse;

    const vec3 size(p.size, p.depth);
    GameObject& platform = obj.addChild("platform");
    platform.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, roundingFor(p.size)), stageMaterials().autoMove);
    platform.addComponent<BoxCollider>(size);
    // Kinematic: it moves where the pattern puts it and carries what lies on it.
    auto& rb = platform.addComponent<Rigidbody>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    // The control gets the child both as an object and as a rigidbody.
    ctrl.platform = platform.ref();
    ctrl.rb = rb.refAs<Rigidbody>();
}

void buildConveyor(GameObject& obj, const PlatformDef& p, const ConveyorDef& c) {
    const StageMaterials& mats = stageMaterials();
    const vec3 size(p.size, p.depth);
    // Not capped at 0.1 as in roundingFor, so the belt's ends come out nearly half round: a belt
    // 0.5 high gets a radius of 0.225. The box collider keeps its corners.
    obj.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, 0.45f * std::min(p.size.x, p.size.y)), mats.conveyor);
    obj.addComponent<BoxCollider>(size);
    auto& ctrl = obj.addComponent<ConveyorCtrl>();
    ctrl.IsOn = c.IsOn;
    ctrl.TargetDriveSpeed = c.TargetDriveSpeed;
    ctrl.DriveDirection = c.DriveDirection;
    ctrl._forcePower = c.forcePower;

    // The chevrons run along the belt's face; square tiles, as many as fit its length.
    GameObject& arrows = obj.addChild("arrows");
    // Stops the quad short of the rounded ends, but never below half the belt's length. A 4 by 0.5
    // belt gets 3.6 by 0.3; a 1 by 1 belt gets 0.5 by 0.6, where the lower bound applies.
    const vec2 quadSize(std::max(p.size.x - 0.8f * p.size.y, 0.5f * p.size.x), 0.6f * p.size.y);
    // Lifted slightly off the face, since two surfaces at the same depth would flicker.
    arrows.transform().setLocalPosition(vec3(0, 0, -p.depth / 2 - 0.01f));
    // Chevrons point along the quad's +x; turn them round when the belt drives the other way.
    const vec3 localDrive = glm::inverse(eulerDegrees(0, 0, p.rotation)) * c.DriveDirection;
    if (localDrive.x < 0) arrows.transform().setLocalScale(vec3(-1, 1, 1));
    auto& quad = arrows.addComponent<MeshRenderer>(StageMeshes::quad(quadSize), mats.conveyorArrows);
    quad.setCastShadows(false);
    Material& own = quad.material();
    own.setMainTexture(stageTextures().chevron);
    // Whole tiles only, and at least one: 3.6 by 0.3 gives 12 repeats, 0.5 by 0.6 rounds to 1.
    own.setTextureScale(vec2(std::max(1.0f, std::round(quadSize.x / quadSize.y)), 1));
    ctrl.arrowQuad = quad.refAs<MeshRenderer>();
}

void buildBouncy(GameObject& obj, const PlatformDef& p, const BouncyDef& b) {
    const StageMaterials& mats = stageMaterials();
    obj.addComponent<StagePiece>();
    // A ball takes its measure from `radius` and ignores the platform's size and depth.
    if (b.shape == BouncyDef::Shape::Ball) {
        obj.addComponent<MeshRenderer>(StageMeshes::sphere(b.radius), mats.bouncy);
        obj.addComponent<SphereCollider>(b.radius);
    } else {
        const vec3 size(p.size, p.depth);
        // Corners rounded almost to the full half-height: a soft cushion.
        obj.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, 0.45f * std::min(p.size.x, p.size.y)),
                                       mats.bouncy);
        obj.addComponent<BoxCollider>(size);
    }
    obj.addComponent<BouncyObjCtrl>().power = b.power;
}

void buildSpinner(GameObject& obj, const PlatformDef& p, const SpinnerDef& s) {
    const StageMaterials& mats = stageMaterials();
    const vec3 size(p.size, p.depth);
    obj.addComponent<StagePiece>();
    obj.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, roundingFor(p.size)), mats.spinner);
    obj.addComponent<BoxCollider>(size);
    // Kinematic, so the turning bar pushes the character instead of passing through it.
    auto& rb = obj.addComponent<Rigidbody>();
    rb.setKinematic(true);
    rb.setUseGravity(false);
    obj.addComponent<ObjectRotater>().rotateSpd = s.rotateSpd;

    // The hub is decoration without a collider. Its cylinder runs along local y, so the quarter
    // turn about x lays it along the spinning axis, z.
    GameObject& hub = obj.addChild("hub");
    hub.transform().setLocalEulerAngles(vec3(90, 0, 0));
    // 0.6 of the bar's height is more than half of it, so the hub shows above and below the bar:
    // 0.24 for a bar 0.4 high. The second term keeps it within the width of a short bar.
    const float hubRadius = std::min(0.6f * p.size.y, 0.5f * p.size.x);
    // The extra 0.1 makes it stand out 0.05 from each face.
    hub.addComponent<MeshRenderer>(StageMeshes::cylinder(hubRadius, p.depth + 0.1f), mats.railEnd);
}

// No rigidbody here: the collider stays where it was placed.
void buildFixed(GameObject& obj, const PlatformDef& p) {
    const vec3 size(p.size, p.depth);
    obj.addComponent<StagePiece>();
    obj.addComponent<MeshRenderer>(StageMeshes::roundedBox(size, roundingFor(p.size)), stageMaterials().fixed);
    obj.addComponent<BoxCollider>(size);
}

}  // namespace

GameObject& buildPlatform(GameObject& platforms, const PlatformDef& p, const StageLayers& layers) {
    // Placed before the kind is looked at, so the builders need not deal with position or
    // rotation.
    GameObject& obj = place(platforms, p);
    std::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            // The kind is chosen at compile time for each alternative of the variant. The final
            // else takes whatever has no branch of its own, so a kind added to PlatformDef is
            // built as a fixed block until it gets one.
            if constexpr (std::is_same_v<K, BaseDef>) buildBase(obj, p, kind, layers);
            else if constexpr (std::is_same_v<K, AutoMoveDef>) buildAutoMove(obj, p, kind);
            else if constexpr (std::is_same_v<K, ConveyorDef>) buildConveyor(obj, p, kind);
            else if constexpr (std::is_same_v<K, BouncyDef>) buildBouncy(obj, p, kind);
            else if constexpr (std::is_same_v<K, SpinnerDef>) buildSpinner(obj, p, kind);
            else buildFixed(obj, p);
        },
        p.kind);
    return obj;
}

}  // namespace tumble
