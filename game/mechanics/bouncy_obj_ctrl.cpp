/*
 * Throws the player's character off a bouncy object. Physics contacts enter through
 * onContactBegin() and pass through a throttled subject to bounce(), which answers only the
 * player's layers with a scale punch, a sound and a push from the stage manager. awake() must run
 * first, as it makes the subscription.
 */
#include "game/mechanics/bouncy_obj_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"
#include "engine/platform/log.h"
#include "engine/rx/observable.h"
#include "engine/rx/subscription.h"
#include "engine/tween/shortcuts.h"
#include "game/services/sound_manager.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {
// The first contact passes and later ones within 400 ms are dropped: of hits at 0, 200 and 450 ms,
// the second is ignored. The punch lasts equally long, so punches do not pile up.
constexpr double kThrottleMs = 400;
constexpr float kPunchSeconds = 0.4f;
}  // namespace

void BouncyObjCtrl::awake() {
    contactSbj_.asObservable()
        .throttleFirst(kThrottleMs, world())
        .subscribe([this](const ContactInfo& c) { bounce(c); })
        .addTo(*this);
}

void BouncyObjCtrl::onContactBegin(const ContactInfo& contact) { contactSbj_.onNext(contact); }

void BouncyObjCtrl::bounce(const ContactInfo& contact) {
    world().log().info("bouncy!!");
    const GameObject* other = contact.other();
    if (!other) return;
    const int layer = other->layer();
    if (layer != PhysicsLayers::kPlayer && layer != PhysicsLayers::kPlayerPelvis) return;
    // The punch scales the solid ball itself: on the fixed step, as the physics meets it.
    tween::punchScale(gameObject(), vec3(0.2f), kPunchSeconds, 10, 1).setUpdate(TweenUpdate::FixedStep);
    // Either manager may be missing; its part is then skipped.
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->playBounce();
    if (StageManager* sm = StageManager::Instance.get()) sm->addForceToPlayer(transform().position(), power);
}

}  // namespace tumble
