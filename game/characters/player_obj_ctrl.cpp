/*
 * Switches the character between animated and limp, and while it is limp watches the pelvis to
 * decide when the stage ends. setRagdoll flips colliders, bodies and animator together; on the way
 * back it relies on settleBonesOnBodies, which needs the rest poses recorded in awake. fixedUpdate
 * keeps two clocks, an unbroken one for stillness and a running total for sleep, and isEnd stops
 * it once the end is reported. The balloon is separate: a coroutine times its showing and a
 * looping tween sways it.
 */
#include "game/characters/player_obj_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/stage_link.h"

namespace tumble {

namespace {
// The launch impulse reaches this far from its centre.
constexpr float kPushRadius = 4;
constexpr float kBalloonSeconds = 3;
// One half of the balloon's sway: swell to this scale, drift by this much.
constexpr float kSwayScale = 1.2f;
constexpr float kSwayDriftX = 0.1f, kSwayDriftY = 0.06f;
constexpr float kSwayHalfSeconds = 0.5f;
}  // namespace

void PlayerObjCtrl::awake() {
    bodyRest_.clear();
    for (const Ref<Rigidbody>& rb : allRigidbody) {
        // A missing body still gets an entry, because bodyRest_ is read by the same index as
        // allRigidbody.
        Transform* t = rb ? &rb->transform() : nullptr;
        bodyRest_.push_back(t ? Place{t->localPosition(), t->localRotation()} : Place{});
    }
}

void PlayerObjCtrl::onEnable() { animFukidashi(true); }

void PlayerObjCtrl::onDisable() { animFukidashi(false); }

// ---- modes --------------------------------------------------------------------------

void PlayerObjCtrl::setRagdoll(bool ragdoll) {
    // Must come before the animator is enabled below, which would pose the bones anew and lose the
    // pose the bodies lie in.
    if (!ragdoll) settleBonesOnBodies();
    enableCollider(ragdoll);
    if (Collider* tap = tapCollider.get()) tap->setEnabled(!ragdoll);
    kinematicRigidbody(!ragdoll, true);
    if (Animator* a = animator.get()) a->setEnabled(!ragdoll);
    isRagdoll = ragdoll;
    // Stillness gathered before the switch must not count toward the next rest.
    pelvisStillTime = 0;
}

void PlayerObjCtrl::settleBonesOnBodies() {
    Rigidbody* pelvis = mainPelvis.get();
    if (!pelvis) return;
    // World poses are copied before anything moves, because moving the root or a bone carries the
    // bodies below it along.
    std::vector<Place> lying;
    lying.reserve(allRigidbody.size());
    for (const Ref<Rigidbody>& rb : allRigidbody)
        lying.push_back(rb ? Place{rb->transform().position(), rb->transform().rotation()} : Place{});

    // The root moves under the bones as well: put every bone back over its body after.
    transform().setPosition(pelvis->transform().position());
    // Parents first matters here: turning a bone also turns the bones under it, so a child has to
    // be set after its parent to keep its world rotation.
    for (size_t i = 0; i < allRigidbody.size() && i < bodyRest_.size(); ++i) {
        Rigidbody* rb = allRigidbody[i].get();
        Transform* bone = rb ? rb->transform().parent() : nullptr;
        if (!bone) continue;
        const Place& rest = bodyRest_[i];
        // A body's world rotation is its bone's times its rest rotation, so undoing the rest gives
        // the bone. About one shared axis, a body lying at 90 degrees with a rest of 30 needs its
        // bone at 60.
        quat boneRotation = lying[i].rotation * glm::inverse(rest.rotation);
        bone->setRotation(boneRotation);
        // Only the pelvis's bone moves: the others keep their rest offsets, so the rig stays
        // whole even where a joint had stretched a little under a hard landing.
        if (rb == pelvis) bone->setPosition(lying[i].position - boneRotation * rest.position);
        // Puts the body back at its rest place under the moved bone. For the pelvis this is
        // exactly where it lay; another body gives up any stretch of its joint.
        rb->transform().setLocalPosition(rest.position);
        rb->transform().setLocalRotation(rest.rotation);
    }
}

void PlayerObjCtrl::enableCollider(bool isEnabled) {
    for (const Ref<Collider>& c : allCollider)
        if (c) c->setEnabled(isEnabled);
}

void PlayerObjCtrl::kinematicRigidbody(bool isKinematic, bool useGravity) {
    for (const Ref<Rigidbody>& rb : allRigidbody) {
        if (!rb) continue;
        rb->setUseGravity(useGravity);
        rb->setKinematic(isKinematic);
    }
}

void PlayerObjCtrl::AddForceToPlayer(vec3 pos, float pow) {
    // Kinematic bodies do not respond to forces, so the switch has to come before the push. The
    // check spares a character that is already limp a repeat, which would reset its still time.
    if (!isRagdoll) setRagdoll(true);
    for (const Ref<Rigidbody>& rb : allRigidbody)
        if (rb) rb->addExplosionForce(pow, pos, kPushRadius, 0, ForceMode::VelocityChange);
}

void PlayerObjCtrl::look(PlayerDirType dir) {
    float yaw = 0;
    switch (dir) {
        case PlayerDirType::Front:
            yaw = 180;
            break;
        case PlayerDirType::Back:
            yaw = 0;
            break;
        case PlayerDirType::Right:
            yaw = 90;
            break;
        case PlayerDirType::Left:
            yaw = 270;
            break;
        default:
            // An unknown value returns before the rotation is touched; falling through would turn
            // the character to yaw 0.
            return;
    }
    if (Rigidbody* rb = outerRB.get()) rb->transform().setRotation(eulerDegrees(0, yaw, 0));
}

// ---- rest detection and taps ----------------------------------------------------------

void PlayerObjCtrl::fixedUpdate() {
    // Once isEnd is set nothing here runs again, so the end is not reported on later steps.
    if (isEnd || !isRagdoll) return;
    Rigidbody* pelvis = mainPelvis.get();
    if (!pelvis) return;
    const bool sleeping = pelvis->isSleeping();
    // One step above the threshold sets the clock back to zero. With a step of 0.02 s the pelvis
    // needs about 50 quiet steps in a row to reach kStillPelvisSeconds.
    pelvisStillTime = sleeping || pelvis->energyPerKg() < pelvis->sleepThreshold()
                          ? pelvisStillTime + world().time().fixedDeltaTime()
                          : 0;
    if (!sleeping && pelvisStillTime < kStillPelvisSeconds) return;
    StageLink* stage = world().service<StageLink>();
    if (!stage) return;
    if (!sleeping) {
        // Still with its island awake (a limb flapping against its joint, or a moving
        // platform touching it): judged only in the goal, since elsewhere that platform may
        // yet carry it on.
        if (stage->checkGoal()) {
            world().log().info("pelvis still in the goal");
            isEnd = true;
            stage->endStage();
        }
        // Returning here keeps crntSleepTime untouched: only steps on which the pelvis really
        // sleeps count toward sleepDetectTime.
        return;
    }
    world().log().info("pelvis sleep !!");
    // The goal is tested before the sleep total, so a rest in the goal ends the stage without
    // waiting for sleepDetectTime.
    isEnd = stage->checkGoal();
    if (isEnd) {
        stage->endStage();
        return;
    }
    // Tested before this step is added: with a threshold of 0.05 and steps of 0.02 the total reads
    // 0, 0.02, 0.04, 0.06, so the fourth sleeping step ends the stage. The total is not cleared
    // when the pelvis wakes, so separate rests add up.
    if (crntSleepTime >= sleepDetectTime) {
        stage->endStage();
        isEnd = true;
    }
    crntSleepTime += world().time().fixedDeltaTime();
}

void PlayerObjCtrl::onPointerClick(const PointerEventData&) {
    world().log().info("Player Clicked");
    if (StageLink* stage = world().service<StageLink>()) stage->startStage();
}

// ---- speech balloon -----------------------------------------------------------------

void PlayerObjCtrl::showFukidashi(bool reverse) {
    if (reverse) reverseFukidashi();
    // Without this, the hide pending from an earlier call would cut the new showing short.
    stopAllCoroutines();
    startCoroutine(showFukidashiAsync());
}

Task PlayerObjCtrl::showFukidashiAsync() {
    if (GameObject* b = fukidashi.get()) b->setActive(true);
    co_await wait(kBalloonSeconds);
    if (GameObject* b = fukidashi.get()) b->setActive(false);
}

void PlayerObjCtrl::hideFukidashi() {
    stopAllCoroutines();
    if (GameObject* b = fukidashi.get()) b->setActive(false);
}

void PlayerObjCtrl::reverseFukidashi() {
    GameObject* b = fukidashi.get();
    if (!b) return;
    vec3 p = b->transform().localPosition();
    b->transform().setLocalPosition(vec3(-p.x, p.y, p.z));
    if (auto* sprite = b->getComponent<SpriteRenderer>()) sprite->setFlipX(!sprite->flipX());
    animFukidashi(true);
}

void PlayerObjCtrl::animFukidashi(bool isOn) {
    // An endless loop has no end to complete to: it stops where it stands.
    fukidashiSeq.kill(true);
    GameObject* b = fukidashi.get();
    if (!isOn || !b) return;
    const vec3 p = b->transform().localPosition();
    // The sign follows the balloon's side, so it drifts away from the character: from x = 0.5 to
    // 0.6, or from -0.5 to -0.6. An x of exactly 0 drifts to the negative side.
    const vec3 drift(p.x > 0 ? kSwayDriftX : -kSwayDriftX, kSwayDriftY, 0);
    Sequence seq = world().tweens().sequence(b);
    // A sway stopped halfway leaves the balloon partly swollen; starting from scale 1 keeps the
    // swell the same size after a restart.
    seq.appendCallback([b] { b->transform().setLocalScale(vec3(1)); });
    seq.append(tween::scale(*b, kSwayScale, kSwayHalfSeconds).setEase(Ease::InOutSine));
    // Joined to the scale tween so that both run over the same half second; an appended move would
    // start only after the swell.
    seq.join(tween::localMove(*b, p + drift, kSwayHalfSeconds).from(p).setEase(Ease::InOutSine));
    seq.setLoops(-1, LoopType::Yoyo);
    fukidashiSeq = seq;
}

// ---- animation ----------------------------------------------------------------------

void PlayerObjCtrl::setTrigger(std::string_view name) {
    if (Animator* a = animator.get()) a->setTrigger(name);
}

}  // namespace tumble
