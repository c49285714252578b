/*
 * Patrols while isSwimming holds and breaks off for an attack coroutine, much like the enemy but
 * with fixed values. The attack clears the flag, starts a run tween and then times its trigger and
 * blood effect with plain waits. backToSwim cancels those waits and sets the flag again.
 */
#include "game/characters/shark_ctrl.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/rx/rx.h"
#include "engine/tween/shortcuts.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void SharkCtrl::start() {
    rx::everyUpdate(*this).where([this] { return isSwimming; }).subscribe([this] { patrol(); }).addTo(*this);
}

void SharkCtrl::patrol() {
    const float x = transform().position().x;
    if (x > kTurningPoint) turnTo(-1);
    else if (x < -kTurningPoint) turnTo(1);
    transform().setPosition(transform().position() + dir * (kSwimSpeed * world().time().deltaTime()));
}

void SharkCtrl::turnTo(float sign) {
    dir = vec3(sign, 0, 0);
    // Set directly rather than tweened, so body and direction agree from the same frame.
    transform().setRotation(eulerDegrees(0, 90 * sign, 0));
}

void SharkCtrl::attack(vec3 attackPos) { startCoroutine(attackAsync(attackPos)); }

Task SharkCtrl::attackAsync(vec3 attackPos) {
    if (Animator* a = animator.get()) a->setBool("swimming", false);
    isSwimming = false;
    float o = kAttackPosOffset;
    if (attackPos.x <= transform().position().x) {
        turnTo(-1);
    } else {
        turnTo(1);
        o = -o;
    }
    const float x0 = transform().position().x;
    // The same figure drives the tween and the wait, which keeps the bite in step with the
    // arrival. From x = 3 to a target at -1 it is 4 / 8 = 0.5 s, and the shark stops at -0.3.
    const float seconds = std::abs(attackPos.x - x0) / kRunSpeed;
    tween::localMoveX(gameObject(), attackPos.x + o, seconds).setEase(Ease::Linear);
    co_await wait(seconds);
    if (Animator* a = animator.get()) a->setTrigger("attack");
    co_await wait(kAttackFxDelay);
    if (StageManager* m = StageManager::Instance.get()) m->createBloodFx();
}

void SharkCtrl::backToSwim() {
    // Stopped before the flag returns, so no late trigger or blood effect arrives while the shark
    // swims.
    stopAllCoroutines();
    if (Animator* a = animator.get()) a->setBool("swimming", true);
    isSwimming = true;
}

}  // namespace tumble
