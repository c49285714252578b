/*
 * Moves the animal between two states, patrol and attack, which share the isWalking and attacking_
 * flags. A per-frame subscription patrols while isWalking holds; attack clears that flag and runs
 * a coroutine from the run to the bite effects. The attack clip's message reaches setPlayerToMouth
 * on its own timing, so attacking_ tells it whether a bite is real. backToWalk resets both flags.
 */
#include "game/characters/enemy_ctrl.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/rx/rx.h"
#include "engine/tween/shortcuts.h"
#include "game/stage/stage_manager.h"

namespace tumble {

void EnemyCtrl::awake() {
    onMessage("setPlayerToMouth", [this] { setPlayerToMouth(); });
}

void EnemyCtrl::start() {
    // The subscription stays for the component's life and is merely gated by isWalking, so walking
    // resumes by setting the flag, with no new subscription.
    rx::everyUpdate(*this).where([this] { return isWalking; }).subscribe([this] { patrol(); }).addTo(*this);
}

void EnemyCtrl::initPos() { transform().setLocalPosition({0, bodyOffsetY, 0}); }

void EnemyCtrl::patrol() {
    const float x = transform().position().x;
    // The turn takes effect in the same call: at x = 3.01 with a limit of 3, dir flips and a 0.016
    // s frame moves the animal to 2.994.
    if (x > turningPoint) turnLeft();
    else if (x < -turningPoint) turnRight();
    transform().setPosition(transform().position() + dir * (kWalkSpeed * world().time().deltaTime()));
}

void EnemyCtrl::turnTo(float sign) {
    dir = vec3(sign, 0, 0);
    tween::rotate(gameObject(), eulerDegrees(0, 90 * sign, 0), kTurnSeconds);
}

void EnemyCtrl::turnLeft() { turnTo(-1); }
void EnemyCtrl::turnRight() { turnTo(1); }

void EnemyCtrl::attack(vec3 attackPos) { startCoroutine(attackAsync(attackPos)); }

Task EnemyCtrl::attackAsync(vec3 attackPos) {
    attacking_ = true;
    if (Animator* a = animator.get()) {
        a->setBool("run", true);
        a->setBool("walk", false);
    }
    isWalking = false;
    // The offset points back to the side the animal comes from. From x = 2 to a target at -1 it
    // stops at -0.3; from -2 to a target at 1 it stops at 0.3.
    float o = attackPosOffset;
    if (attackPos.x <= transform().position().x) {
        turnLeft();
    } else {
        turnRight();
        o = -o;
    }
    const float x0 = transform().position().x;
    auto run = tween::localMoveX(gameObject(), attackPos.x + o, std::abs(attackPos.x - x0) / kRunSpeed);
    run.setEase(Ease::Linear);
    co_await run;
    if (Animator* a = animator.get()) a->setTrigger("attack");
    co_await wait(attackFxDelay);
    // Looked up only after the waits, since the manager may have gone in the meantime.
    if (StageManager* m = StageManager::Instance.get()) {
        m->createBloodFx();
        m->Vibrate(kBiteVibrationMs);
    }
}

void EnemyCtrl::setPlayerToMouth() {
    // attacking_ stays set after the coroutine has finished, so a clip event that comes later than
    // the blood effect still counts.
    if (!attacking_ || !isActiveAndEnabled() || !mouthTrn) return;
    StageManager* m = StageManager::Instance.get();
    Transform* pelvis = m ? m->getPlayerTrn() : nullptr;
    if (!pelvis) return;
    pelvis->setParent(&mouthTrn->transform(), true);
    pelvis->setLocalPosition(vec3(0));
}

void EnemyCtrl::backToWalk() {
    // Comes first so that a pending bite trigger or blood effect cannot fire once the animal walks
    // again.
    stopAllCoroutines();
    attacking_ = false;
    if (Animator* a = animator.get()) {
        a->setBool("run", false);
        a->setBool("walk", true);
    }
    isWalking = true;
}

void EnemyCtrl::animNewSkin() {
    if (Animator* a = animator.get()) a->setTrigger("attack");
}

}  // namespace tumble
