#include "game/skins/skin_models.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/enemy_ctrl.h"
#include "game/characters/player_obj_ctrl.h"

namespace tumble {

void standStill(PlayerObjCtrl& character) {
    if (Rigidbody* outer = character.outerRB.get()) {
        outer->setUseGravity(false);
        outer->setKinematic(true);
    }
    if (Collider* tap = character.tapCollider.get()) tap->setEnabled(false);
}

void showAnimalStill(GameObject& animal, bool animate) {
    for (EnemyCtrl* e : animal.getComponentsInChildren<EnemyCtrl>(true)) e->setEnabled(false);
    if (!animate)
        for (Animator* a : animal.getComponentsInChildren<Animator>(true)) a->setEnabled(false);
}

void playAnimalPresentation(GameObject& animal) {
    if (Animator* a = animal.getComponentInChildren<Animator>(true)) a->setTrigger("attack");
}

}  // namespace tumble
