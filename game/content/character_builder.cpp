#include "game/content/character_builder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/impact_sound_ctrl.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/characters/ragdoll_obj_ctrl.h"
#include "game/content/balloon_texture.h"
#include "game/content/character_animation.h"
#include "game/content/character_skeleton.h"
#include "game/content/character_wardrobe.h"

namespace tumble {

namespace {

// Ragdoll tuning (see the physics notes): little linear damping so a fall looks free, strong
// angular damping so limbs settle; swept collision so a fast thin limb cannot pass a thin
// platform; inflated inertia so thin limbs stop jittering and the figure can fall asleep.
constexpr float kLinearDamping = 0.05f, kAngularDamping = 0.85f;
constexpr float kMinInertiaRatio = 0.3f;
// Cloth and skin on painted wood: a good grip, no bounce, a little rolling resistance so a
// capsule limb does not roll on for ever.
constexpr PhysicsMaterial kCharacterMaterial{.friction = 0.7f, .bounciness = 0, .rollingFriction = 0.01f};

// The balloon stands to the right of the head (as the camera sees a fresh clone), in front of it.
constexpr vec2 kBalloonSize{0.36f, 0.315f};
constexpr float kBalloonGap = 0.03f, kBalloonFront = -0.25f;
constexpr float kResumeFadeSeconds = 0.25f;
// The tap area reaches this far past each shoulder: the arms, and a fingertip's slack.
constexpr float kTapMargin = 0.1f;

/// The joint that ties `body` to its parent's body, as the skeleton describes it.
void addJoint(GameObject& body, const BoneDef& d, Rigidbody& parent) {
    Joint* joint = nullptr;
    if (d.joint == JointKind::Hinge) {
        auto& h = body.addComponent<HingeJoint>();
        h.setLimits(d.limits.x, d.limits.y);
        joint = &h;
    } else {
        auto& c = body.addComponent<ConeTwistJoint>();
        c.setLimits(d.limits.x, d.limits.y, d.limits.z);
        joint = &c;
    }
    joint->setConnectedBody(&parent);
    joint->setAnchor(-d.bodyOffset);  // the bone's pivot, seen from the body
    joint->setAxes(d.jointAxis, d.jointSecondary);
}

struct Recipe {
    std::string name;
    std::shared_ptr<const CharacterSkeleton> skeleton;
    AnimatorControllerPtr controller;
    std::vector<std::string> problems;  // why the controller was refused, if it was
    std::shared_ptr<const CharacterWardrobe> wardrobe;
    std::shared_ptr<Texture> balloon;

    void build(GameObject& root) const;
};

void Recipe::build(GameObject& root) const {
    World& world = root.world();
    const CharacterSkeleton& s = *skeleton;
    PlayerObjCtrl& ctrl = root.addComponent<PlayerObjCtrl>();
    root.setLayer(PhysicsLayers::kPlayer);
    ctrl.playerPM = kCharacterMaterial;
    ctrl.animatorController = controller;
    ctrl.avatar = skeleton;

    GameObject& bubble = root.addChild("fukidashi");
    bubble.setLayer(PhysicsLayers::kPlayer);
    const float headTop = s.height;
    bubble.transform().setLocalPosition(
        vec3(s[Bone::Head].radius + kBalloonGap + kBalloonSize.x / 2, headTop, kBalloonFront));
    bubble.addComponent<SpriteRenderer>(balloon).setSize(kBalloonSize);
    bubble.setActive(false);
    ctrl.fukidashi = bubble.ref();

    GameObject& model = root.addChild("model");
    model.transform().setLocalRotation(eulerDegrees(0, 180, 0));
    PhysicsWorld* physics = world.service<PhysicsWorld>();
    const int tapLayer = physics ? ensurePlayerTapLayer(physics->layers()) : -1;
    if (tapLayer >= 0) {
        model.setLayer(tapLayer);
        const float width = 2 * (s[Bone::UpperArmR].pivot.x + kTapMargin);
        auto& tap = model.addComponent<BoxCollider>(vec3(width, s.height, 0.4f), vec3(0, s.height / 2, 0));
        ctrl.tapCollider = tap.refAs<Collider>();
    } else {
        world.log().error("character '" + name +
                          "': no free physics layer for its tap area; taps reach it only when limp");
    }
    Rigidbody& outer = model.addComponent<Rigidbody>();
    outer.setUseGravity(false);
    outer.setKinematic(true);
    ctrl.outerRB = outer.refAs<Rigidbody>();

    std::array<GameObject*, kBoneCount> bones{};
    std::array<Rigidbody*, kBoneCount> bodies{};
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& d = s.bones[i];
        GameObject& bone = (d.parent < 0 ? model : *bones[d.parent]).addChild(d.name);
        bone.setLayer(PhysicsLayers::kPlayer);
        bone.transform().setLocalPosition(d.pivot);
        bone.transform().setLocalRotation(d.rotation);
        bones[i] = &bone;

        GameObject& body = bone.addChild("body");
        const int layer = d.parent < 0 ? PhysicsLayers::kPlayerPelvis : PhysicsLayers::kPlayer;
        body.setLayer(layer);
        body.transform().setLocalPosition(d.bodyOffset);
        Collider& collider = d.sphere ? static_cast<Collider&>(body.addComponent<SphereCollider>(d.radius))
                                      : body.addComponent<CapsuleCollider>(d.radius, d.height, d.axis);
        collider.setMaterial(kCharacterMaterial);
        collider.setEnabled(false);
        Rigidbody& rb = body.addComponent<Rigidbody>(d.mass);
        rb.setDamping(kLinearDamping, kAngularDamping);
        rb.setContinuousCollision(true);
        rb.setMinInertiaRatio(kMinInertiaRatio);
        rb.setKinematic(true);
        bodies[i] = &rb;
        if (d.parent >= 0) addJoint(body, d, *bodies[d.parent]);
        wardrobe->dress(body, static_cast<Bone>(i), layer);
        body.addComponent<ImpactSoundCtrl>();

        ctrl.allRigidbody.push_back(rb.refAs<Rigidbody>());
        ctrl.allCollider.push_back(collider.refAs<Collider>());
    }
    Rigidbody& pelvis = *bodies[static_cast<int>(Bone::Pelvis)];
    ctrl.mainPelvis = pelvis.refAs<Rigidbody>();
    pelvis.gameObject().addComponent<RagdollObjCtrl>().mainBody = pelvis.refAs<Rigidbody>();

    if (controller) {
        Animator& animator = root.addComponent<Animator>(controller);
        // The bones carry the ragdoll's kinematic bodies, and the release keeps the velocity
        // of their animated motion: pose them on the physics clock.
        animator.setUpdate(AnimatorUpdate::FixedStep);
        // Back from ragdoll mode the bones lie where the bodies came to rest: blend out of that.
        animator.setResumeFade(kResumeFadeSeconds);
        ctrl.animator = animator.refAs<Animator>();
    } else {
        for (const std::string& p : problems) world.log().error("character '" + name + "': " + p);
    }
}

}  // namespace

int ensurePlayerTapLayer(PhysicsLayers& layers) {
    const int tap = layers.add(kPlayerTapLayer);
    if (tap < 0) return -1;
    for (int i = 0; i < PhysicsLayers::kCount; ++i)
        if (layers.collides(tap, i)) layers.setCollides(tap, i, false);
    return tap;
}

TemplatePtr buildCharacterTemplate(const CharacterLook& look) {
    auto recipe = std::make_shared<Recipe>();
    recipe->name = look.name;
    recipe->skeleton = std::make_shared<const CharacterSkeleton>(makeCharacterSkeleton(look.body));
    recipe->controller = makeCharacterController(*recipe->skeleton, recipe->problems);
    recipe->wardrobe = std::make_shared<const CharacterWardrobe>(look, *recipe->skeleton);
    recipe->balloon = balloonTexture();
    return makeTemplate(look.name, [recipe](GameObject& root) { recipe->build(root); });
}

}  // namespace tumble
