/*
 * Runs one stage from its set-up to its verdict. awake() finds the cannon or the door and mirrors
 * the stage if asked; start() turns the pointer's press, hold and release into the dragging of
 * platforms. startStage() sets the attempt going, and endStage(), called at the latest by the
 * fixed-step clock at the time limit, tests the goal once. A miss has the platforms removed, a hit
 * walks the player through the door. `inGame` is shared by these steps and keeps an attempt from
 * being judged twice.
 */
#include "game/stage/stage_ctrl.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/rx/rx.h"
#include "engine/sched/scheduler.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "game/characters/player_obj_ctrl.h"
#include "game/mechanics/door_ctrl.h"
#include "game/mechanics/plat_movable_ctrl.h"
#include "game/mechanics/start_cannon_ctrl.h"
#include "game/mechanics/start_gate_ctrl.h"
#include "game/services/sound_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

/// The shortest decimal that reads back as the same float ("30", "12.5").
std::string decimal(float v) {
    // Nine significant digits with sign, point and exponent stay well below 32 characters.
    char buf[32];
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point to_chars: the fewest digits
    // that read back as the same float give the same text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
#else
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string has to be cut at the end pointer it
    // returns.
    return std::string(buf, r.ptr);
#endif
}

StageManager* manager() { return StageManager::Instance.get(); }

}  // namespace

// Reads the mirroring from the sign of the platforms' x scale, which reverseStage() flips, so no
// separate flag has to be kept in step.
bool StageCtrl::IsReversed() const { return platforms && platforms->transform().localScale().x < 0; }

void StageCtrl::awake() {
    // A cannon stage looks up its cannon and no door; other stages look up the door. endStage()
    // copes with a door that is not set.
    if (isCannon) {
        if (GameObject* c = gameObject().find("_Start/cannon"))
            if (auto* cannon = c->getComponent<StartCannonCtrl>()) startCannon = cannon->refAs<StartCannonCtrl>();
    } else if (GameObject* d = gameObject().find("_Goal/door")) {
        if (DoorCtrl* ctrl = d->getComponent<DoorCtrl>()) door = ctrl->refAs<DoorCtrl>();
    }
    if (reverse) reverseStage();
}

// Mirrors the stage left to right. The start and the goal only change place, while rails and
// platforms get a negative x scale. Each step negates what it finds, so this must run once: a
// second call would turn the transforms back.
void StageCtrl::reverseStage() {
    for (const char* name : {"_Start", "_Goal"}) {
        if (GameObject* o = gameObject().findChild(name)) {
            vec3 p = o->transform().localPosition();
            o->transform().setLocalPosition({-p.x, p.y, p.z});
        }
    }
    // The cannon sits off the start point against its aim and fires away from itself, so it
    // takes the mirror image of its place and turn (aim 180 - a) to fire across the mirrored
    // stage; turned rather than scaled, its model stays the right way out.
    if (GameObject* c = gameObject().find("_Start/cannon")) {
        Transform& t = c->transform();
        vec3 p = t.localPosition();
        t.setLocalPosition({-p.x, p.y, p.z});
        quat q = t.localRotation();
        // The mirror image of a turn across the x = 0 plane keeps w and x and negates y and z. A
        // turn of 30 degrees about z becomes one of -30.
        t.setLocalRotation(quat(q.w, q.x, -q.y, -q.z));
    }
    if (GameObject* rails = gameObject().findChild("_Rails")) {
        vec3 s = rails->transform().localScale();
        rails->transform().setLocalScale({-s.x, s.y, s.z});
        // Sent after the scale has been flipped, so the rails redraw in their mirrored state.
        for (size_t i = 0; i < rails->childCount(); ++i) world().sendMessage(rails->child(i), "redrawLine");
    }
    if (GameObject* p = platforms.get()) {
        vec3 s = p->transform().localScale();
        p->transform().setLocalScale({-s.x, s.y, s.z});
        for (size_t i = 0; i < p->childCount(); ++i) world().sendMessage(p->child(i), "reversePlatform");
    }
}

// Must run before start(), which hands the stage's sleep time to the player only if there is one
// by then.
void StageCtrl::setPlayer(PlayerObjCtrl& poc) {
    player = poc.refAs<PlayerObjCtrl>();
    if (GameObject* start = gameObject().findChild("_Start")) {
        Transform& t = poc.transform();
        t.setParent(&start->transform(), true);
        t.setLocalPosition({0, 0.15f, 0});
        // Character templates are built already turned to face the camera (and their balloon
        // laid out for that), so the half-turn a model facing into the stage would need is
        // in the template: the start point leaves the character unrotated.
        t.setLocalRotation(identityRotation());
    }
}

void StageCtrl::start() {
    PointerInput* pointer = world().service<PointerInput>();
    if (pointer) {
        // One per-frame stream is shared by the three pointer filters below. All of them are tied
        // to this component and end with it.
        auto frames = rx::everyUpdate(*this).share();
        frames.where([pointer] { return pointer->state().down; }).subscribe([this] { findMovable(); }).addTo(*this);
        // Holding matters only during a drag, so a press that caught no platform does nothing
        // here.
        frames.where([pointer, this] { return pointer->state().held && IsDragging(); })
            .subscribe([this] { holdMovable(); })
            .addTo(*this);
        frames.where([pointer] { return pointer->state().up; }).subscribe([this] { releaseMovable(); }).addTo(*this);
    }
    if (player) player->setSleepTime(sleepDetectTime);
    crntElapsedTime = 0;
}

namespace {

// The pointer's position in screen pixels with z = 0, or the origin when the world has no pointer
// service.
vec3 pointerScreen(World& world) {
    PointerInput* p = world.service<PointerInput>();
    return p ? vec3(p->state().position, 0) : vec3(0);
}

}  // namespace

// Picks the platform under the pointer and keeps it in crntMovable, where holdMovable() and
// releaseMovable() find it.
void StageCtrl::findMovable() {
    StageManager* m = manager();
    if (!m || !m->isMovable) return;
    // A press on the interface (a button, an open panel) is not meant for the stage under it.
    if (EventSystem* events = world().service<EventSystem>(); events && events->pressTakenByUi()) return;
    Camera* cam = StageManager::playCamera(world());
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!cam || !physics) return;
    vec3 pointer = pointerScreen(world());
    // The depth handed over is the camera's distance from the z = 0 plane the stage lies in: a
    // camera at z = -10 gives 10.
    vec3 onPlane = cam->screenToWorldPoint({pointer.x, pointer.y, -cam->transform().position().z});
    initPos = {onPlane.x, onPlane.y, 0};
    Ray ray = cam->screenPointToRay(vec2(pointer));
    // The layer mask limits the ray to what can be moved, so other scenery in front does not block
    // the pick.
    auto hit = physics->raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), movableLayerMask);
    if (!hit) {
        offset = vec3(0);
        return;
    }
    // The collider that was hit may belong to a part of the platform, so the controller is looked
    // for up through the parents.
    PlatMovableCtrl* base = hit->object ? hit->object->getComponentInParent<PlatMovableCtrl>() : nullptr;
    // Assigned even when no controller was found, so a platform left from an earlier press is not
    // dragged by this one.
    crntMovable = base ? base->refAs<PlatMovableCtrl>() : Ref<PlatMovableCtrl>();
    if (!base) return;
    base->setOffset(pointer);
    base->setRotationOffset(IsReversed());
    MovableIsClicked = true;
    base->startDrag();
    initRotationZ = base->getRotationZ();
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playPick();
}

void StageCtrl::holdMovable() {
    PlatMovableCtrl* base = crntMovable.get();
    if (!base || base->movableType == MovableType::None) return;
    vec3 pointer = pointerScreen(world());
    // Turning needs to know whether the stage is mirrored; moving works from the pointer alone.
    if (base->movableType == MovableType::Rotate)
        base->Rotate(pointer, IsReversed());
    else
        base->Move(pointer);
}

void StageCtrl::releaseMovable() {
    // The platform may be gone by the time the pointer lifts. The drag flag is cleared in either
    // case.
    if (PlatMovableCtrl* base = crntMovable.get()) {
        base->endDrag();
        crntMovable.reset();
    }
    MovableIsClicked = false;
}

void StageCtrl::fixedUpdate() {
    // The clock runs on the fixed step: the attempt it ends is then judged on the same step
    // at any frame rate.
    if (!inGame) return;
    crntElapsedTime += world().time().fixedDeltaTime();
    // Ends the attempt on the first step past the limit, not on the limit itself. endStage()
    // clears `inGame`, so the clock stops with it.
    if (crntElapsedTime > forceQuitTime) {
        // The message says that time is up and gives the limit in seconds.
        world().log().error("時間切れ！" + decimal(forceQuitTime) + "秒");
        endStage();
    }
}

void StageCtrl::startStage() {
    // Without this neither the clock nor endStage() does anything.
    inGame = true;
    SoundManager* sounds = SoundManager::Instance.get();
    if (isCannon) {
        if (startCannon) startCannon->launch();
        if (sounds) sounds->playCannon();
    } else {
        if (startGate) startGate->openGate();
        if (sounds) sounds->playGate();
        if (StageManager* m = manager()) m->Vibrate(10);
    }
    if (GameObject* p = platforms.get()) {
        for (size_t i = 0; i < p->childCount(); ++i) {
            GameObject& child = p->child(i);
            world().log().info("platform name:" + child.name());
            // Children without a movable controller are passed over.
            if (auto* base = child.getComponent<PlatMovableCtrl>()) base->enableDodaiCollider(true);
        }
    }
    // The player goes limp last, when the cannon or gate has been set off and the platforms'
    // colliders are switched on.
    if (player) player->setRagdoll(true);
}

// The goal counts as reached when its area touches a sphere of radius 0.1 around the pelvis, so an
// arm or leg reaching in is not enough. A missing player, pelvis, goal area or physics world
// counts as not reached.
bool StageCtrl::checkGoal() {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics || !player || !player->mainPelvis || !goalArea) return false;
    vec3 centre = player->mainPelvis->transform().position();
    for (Collider* c : physics->overlapSphere(centre, 0.1f))
        if (goalArea == c) return true;
    return false;
}

void StageCtrl::endStage() {
    // Later calls stop here, so each startStage() gets a single verdict.
    if (!inGame) return;
    inGame = false;
    if (!checkGoal()) {
        verdict_ = StageVerdict::Failed;
        if (StageManager* m = manager()) m->removePlatforms();
        return;
    }
    verdict_ = StageVerdict::Cleared;
    if (!player) return;
    // Comes before the positions are read, because leaving the ragdoll is what puts the root at
    // the resting pelvis.
    player->setRagdoll(false);
    // The distance keeps its sign: a door at x = 3 and a player at x = 1 give 2, a walk to the
    // right; a player at x = 4 gives -1, to the left. Without a door the player's own x gives 0
    // and the scene plays on the spot.
    float doorX = door ? door->transform().position().x : player->transform().position().x;
    startCoroutine(walkToDoor(doorX - player->transform().position().x));
}

// Plays the clear scene in about 1.8 s: 0.5 to the door, 0.5 while it opens, 0.8 running in. The
// first and last waits match the length of their moves, so a change to one needs the other changed
// too. The player is looked up again after each wait, as it may have been destroyed meanwhile.
Task StageCtrl::walkToDoor(float dist) {
    Ref<PlayerObjCtrl> who = player;
    if (StageManager* m = manager()) m->hideMidWall();
    if (PlayerObjCtrl* p = who.get()) {
        p->look(dist < 0 ? PlayerDirType::Left : PlayerDirType::Right);
        p->animStandUp();
        GameObject& o = p->gameObject();
        tween::moveX(o, o.transform().position().x + dist, 0.5f).setEase(Ease::InQuad);
        // The ragdoll hands over with the root at the resting pelvis, a hip's radius above
        // the floor: set the standing figure down on what it lies on.
        if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
            // Starting 0.3 above the root with a reach of 0.8, the ray finds ground from 0.3 above
            // the root to 0.5 below it, so a root that has sunk slightly into the floor is lifted
            // out.
            vec3 from = o.transform().position() + vec3(0, 0.3f, 0);
            auto ground = physics->raycast(from, vec3(0, -1, 0), 0.8f, PhysicsLayers::bit(PhysicsLayers::kDefault),
                                           QueryTriggers::Ignore);
            // With nothing found in reach, the figure keeps its height.
            if (ground) tween::moveY(o, ground->point.y, 0.3f);
        }
    }
    co_await wait(0.5);
    if (PlayerObjCtrl* p = who.get()) {
        p->animIdle();
        p->look(PlayerDirType::Back);
    }
    if (door) door->openDoor();
    co_await wait(0.5);
    if (PlayerObjCtrl* p = who.get()) {
        p->animRun();
        // The 2.0 is the z to arrive at and not a distance, so the run ends at the same depth
        // wherever it began.
        tween::moveZ(p->gameObject(), 2.0f, 0.8f);
    }
    co_await wait(0.8);
    if (PlayerObjCtrl* p = who.get()) p->look(PlayerDirType::Front);
    if (door) door->setConfetti(true);
    if (PlayerObjCtrl* p = who.get()) p->animHappy();
    if (StageManager* m = manager()) m->showExcellentPanel();
}

// Lowers the object by half a unit while it fades, then destroys it once both are done. With no
// renderer to fade it only sinks.
void StageCtrl::sinkAndRemove(GameObject& obj, MeshRenderer* fading) {
    tween::moveY(obj, obj.transform().position().y - 0.5f, 0.5f);
    if (fading) {
        // The renderer's own copy, so the shared look of the other platforms stays.
        Material& own = fading->material();
        // An opaque material would not show the falling alpha, so the copy has to be made
        // transparent before the fade.
        own.setTransparent(true);
        Material* mat = &own;
        world().tweens().toAlpha(
            &fading->gameObject(), [mat] { return mat->color().toVec4(); },
            [mat](vec4 c) { mat->setColor(Color(c.r, c.g, c.b, c.a)); }, 0.0f, 0.5f);
    }
    // The object may be destroyed by something else within the half second, so the timer keeps a
    // reference and tests it before use.
    Ref<GameObject> doomed = obj.ref();
    world().scheduler().after(
        0.5,
        [doomed] {
            if (GameObject* o = doomed.get()) o->world().destroy(*o);
        },
        this);
}

void StageCtrl::removePlatforms() {
    world().log().info("removePlatforms called");
    if (GameObject* goal = goalPlatform.get()) {
        // Collisions end at once and not with the object, so nothing is carried or pushed by a
        // platform that is sinking.
        if (Collider* c = goal->getComponent<Collider>()) c->setEnabled(false);
        sinkAndRemove(*goal, goal->getComponentInChildren<MeshRenderer>());
    }
    if (GameObject* p = platforms.get()) {
        // The children are destroyed only half a second later, so the list does not shrink under
        // this loop.
        for (size_t i = 0; i < p->childCount(); ++i) {
            GameObject& child = p->child(i);
            for (Collider* c : child.getComponentsInChildren<Collider>()) c->setEnabled(false);
            // Only the first renderer found fades; further ones under the same child sink with it
            // at full opacity.
            sinkAndRemove(child, child.getComponentInChildren<MeshRenderer>());
        }
    }
}

void StageCtrl::showFukidashi() {
    // Tells the player whether it stands right of the stage's centre line; exactly at x = 0 the
    // answer is false.
    if (player) player->showFukidashi(player->transform().position().x > 0);
}

void StageCtrl::hideFukidashi() {
    if (player) player->hideFukidashi();
}

void StageCtrl::hidePlayer() {
    // Deactivates the player but keeps the reference, so the other methods still find it.
    if (player) player->gameObject().setActive(false);
}

void StageCtrl::setStage(bool isActive) { gameObject().setActive(isActive); }

}  // namespace tumble
