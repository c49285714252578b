/*
 * Sets a base up for its movableType, then turns pointer positions into sliding or turning during
 * a drag. setOffset and setRotationOffset record the grab state that Move and Rotate later add to
 * the pointer, so they have to run before the first of those calls. Sliding reads and writes
 * through getPosition and setPosition, which keep finger, offset and limits in one coordinate
 * frame. startDrag and endDrag handle only the arrow colours and the report to the stage manager.
 */
#include "game/mechanics/plat_movable_ctrl.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {
constexpr float kDimAlpha = 64.0f / 255.0f;
constexpr float kDimSeconds = 0.4f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

PlatMovableCtrl::PlatMovableCtrl() {
    // The mirror message can arrive while the stage is still being built, before awake.
    onMessage("reversePlatform", [this] { reversePlatform(); });
}

// True means x is held, so None answers true here and in IsHorizontal, while Move answers false in
// both and slides freely.
bool PlatMovableCtrl::IsVertical() const {
    return movableType == MovableType::None || movableType == MovableType::MoveVertical;
}

bool PlatMovableCtrl::IsHorizontal() const {
    return movableType == MovableType::None || movableType == MovableType::MoveHorizontal;
}

void PlatMovableCtrl::awake() { setupPlatform(); }

void PlatMovableCtrl::setupPlatform() {
    // References set in the template win. The search fills only empty ones, so running setup again
    // adds no duplicate surfaces.
    if (!tapCollider)
        if (BoxCollider* box = gameObject().getComponentInChildren<BoxCollider>()) tapCollider = box->refAs<BoxCollider>();
    if (dodaiCollider.empty())
        for (MeshCollider* mesh : gameObject().getComponentsInChildren<MeshCollider>())
            dodaiCollider.push_back(mesh->refAs<Collider>());

    bool vertical = false, horizontal = false, rotate = false;
    switch (movableType) {
        case MovableType::None:
            enableDodaiCollider(true);
            break;
        case MovableType::MoveVertical:
            vertical = true;
            enableDodaiCollider(false);
            break;
        case MovableType::MoveHorizontal:
            horizontal = true;
            enableDodaiCollider(false);
            break;
        case MovableType::Move:
            vertical = horizontal = true;
            enableDodaiCollider(false);
            break;
        case MovableType::Rotate:
            rotate = true;  // turning bases keep the surfaces the template gave them
            break;
    }
    // Each arrow is switched on or off explicitly, so another run after movableType changes also
    // hides the arrow shown before.
    if (arrow_vertical) arrow_vertical->setActive(vertical);
    if (arrow_horizontal) arrow_horizontal->setActive(horizontal);
    if (arrow_rotate) arrow_rotate->setActive(rotate);
    if (tapCollider) tapCollider->setEnabled(movableType != MovableType::None);
}

Camera* PlatMovableCtrl::camera() const { return StageManager::playCamera(world()); }

vec3 PlatMovableCtrl::mouseToWorld(vec3 mousePos) const {
    Camera* cam = camera();
    if (!cam) return vec3(0);
    // The third input of screenToWorldPoint is the distance in front of the camera. A camera at z
    // = -10 looking along +z gives 10, which lands on the plane z = 0.
    const float depth = -cam->transform().position().z;
    vec3 p = cam->screenToWorldPoint(vec3(mousePos.x, mousePos.y, depth));
    return vec3(p.x, p.y, 0);
}

vec3 PlatMovableCtrl::getPosition() const {
    if (isAngle && dodaiTrn) return dodaiTrn->transform().localPosition();
    return transform().position();
}

// An angled base without dodaiTrn stays put; its own transform is not moved instead.
void PlatMovableCtrl::setPosition(vec3 pos) {
    if (isAngle) {
        if (dodaiTrn) dodaiTrn->transform().setLocalPosition(pos);
        return;
    }
    transform().setPosition(pos);
}

vec3 PlatMovableCtrl::fingerInSlideFrame(vec3 mousePos) const {
    vec3 p = mouseToWorld(mousePos);
    // An angled base takes the finger's world movement as its local movement. Under a
    // mirrored stage (the parent's frame flips handedness) world x runs against local x, so
    // the finger is mirrored back first: the base then follows it as its unmirrored image
    // does, and a plain stage takes the unchanged value.
    if (isAngle && dodaiTrn)
        if (Transform* parent = dodaiTrn->transform().parent())
            if (glm::determinant(glm::mat3(parent->localToWorldMatrix())) < 0) p.x = -p.x;
    return p;
}

void PlatMovableCtrl::setOffset(vec3 mousePos) {
    if (!camera()) return;
    // With the base at x = 1.0 and the finger at 1.3 the offset is -0.3, so a finger at 2.0 later
    // puts the base at 1.7 and it does not jump to the finger. The finger's z is 0, so offset.z
    // carries the base's own z through the drag.
    offset = getPosition() - fingerInSlideFrame(mousePos);
}

void PlatMovableCtrl::setRotationOffset(bool isReversed) {
    float z0 = 0;
    if (!dodaiCollider.empty() && dodaiCollider.front()) z0 = dodaiCollider.front()->transform().localEulerAngles().z;
    // With z0 = 30 unmirrored this is -60. A pointer straight to the right then makes Rotate set
    // the base to -30, and the surface's own 30 brings its x axis to 0, toward the pointer.
    rotationOffset = isReversed ? 90 - z0 : z0 - 90;
}

float PlatMovableCtrl::getRotationZ() const { return transform().eulerAngles().z; }

void PlatMovableCtrl::Move(vec3 mousePos) {
    if (!camera()) return;
    const vec3 now = getPosition();
    moveTo = fingerInSlideFrame(mousePos) + offset;
    // Locks take the current coordinate, not the one at the grab.
    if (IsVertical()) moveTo.x = now.x;
    if (IsHorizontal()) moveTo.y = now.y;
    // One non-zero value turns on clamping for both axes, so a pair left at (0, 0) pins its axis
    // to 0. Clamping follows the locks and can shift a locked coordinate too: a vertical base at x
    // = 3 goes to 2.2 under the default limits.
    if (limitX.x != 0 || limitX.y != 0 || limitY.x != 0 || limitY.y != 0) {
        if (moveTo.x < limitX.x)
            moveTo.x = limitX.x;
        else if (moveTo.x > limitX.y)
            moveTo.x = limitX.y;
        if (moveTo.y < limitY.x)
            moveTo.y = limitY.x;
        else if (moveTo.y > limitY.y)
            moveTo.y = limitY.y;
    }
    setPosition(moveTo);
}

float PlatMovableCtrl::GetAim(vec2 from, vec2 to) {
    const vec2 d = to - from;
    return std::atan2(d.y, d.x) * kRadToDeg;
}

void PlatMovableCtrl::Rotate(vec3 mousePos, bool isReversed) {
    Camera* cam = camera();
    if (!cam) return;
    // The angle is measured in screen pixels around the base's projected centre, so it matches
    // what the player sees.
    const vec3 onScreen = cam->worldToScreenPoint(transform().position());
    const vec2 d(mousePos.x - onScreen.x, mousePos.y - onScreen.y);
    const float angle = 90 - GetAim(vec2(0), d) + rotationOffset;
    transform().setLocalEulerAngles(vec3(0, 0, isReversed ? angle : -angle));
}

void PlatMovableCtrl::startDrag() {
    ObjectIsClicked = true;
    arrowTwns_.resize(arrows.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
        SpriteRenderer* sprite = arrows[i].get();
        if (!sprite || !sprite->gameObject().activeSelf()) continue;
        // An earlier dimming tween is finished first, so that two tweens never write the same
        // sprite's colour. The new tween starts from the colour the sprite has at that point.
        arrowTwns_[i].complete(false);
        Ref<SpriteRenderer> ref = arrows[i];
        arrowTwns_[i] = world().tweens().to<vec4>(
            &sprite->gameObject(), [ref] { return ref ? ref->color().toVec4() : vec4(1); },
            [ref](vec4 c) {
                if (ref) ref->setColor(Color(c.r, c.g, c.b, c.a));
            },
            Color(1, 1, 1, kDimAlpha).toVec4(), kDimSeconds);
    }
}

void PlatMovableCtrl::endDrag() {
    ObjectIsClicked = false;
    arrowTwns_.resize(arrows.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
        SpriteRenderer* sprite = arrows[i].get();
        if (!sprite || !sprite->gameObject().activeSelf()) continue;
        // Completing must come before the colour is set: a tween still running would overwrite the
        // white with its dimmed value.
        arrowTwns_[i].complete(false);
        sprite->setColor(Color(1, 1, 1, 1));
    }
    if (StageManager* sm = StageManager::Instance.get()) sm->endDrag(transform().localPosition());
}

// Empty references are skipped, so the list may hold missing entries.
void PlatMovableCtrl::enableDodaiCollider(bool isEnabled) {
    for (const Ref<Collider>& c : dodaiCollider)
        if (c) c->setEnabled(isEnabled);
}

}  // namespace tumble
