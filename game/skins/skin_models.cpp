/*
 * Makes copies of templates that are there to be looked at and not played with. A clone is built
 * under an inactive holder, its physics components are switched off, and only then does it move to
 * the visible parent. The two animal helpers work on a model that already exists: one quiets its
 * controller, the other calls that controller directly for the presentation.
 */
#include "game/skins/skin_models.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/enemy_ctrl.h"

namespace tumble {

namespace {

template <class T>
void switchOff(GameObject& root) {
    for (T* c : root.getComponentsInChildren<T>(true)) c->setEnabled(false);
}

}  // namespace

GameObject& instantiateForShow(World& world, const Template& tpl, GameObject& parent, bool shadows) {
    // Built aside, so the parent only ever holds the finished model.
    GameObject& holder = world.createObject("showHolder");
    holder.setActive(false);
    GameObject& model = world.instantiate(tpl, &holder);
    switchOff<Joint>(model);
    switchOff<Collider>(model);
    switchOff<Rigidbody>(model);
    // Leaving the inactive holder lets the model wake, so the physics switches must come before
    // this step.
    model.setParent(&parent, false);
    model.transform().setLocalPosition(vec3(0));
    model.transform().setLocalRotation(identityRotation());
    // The model has moved out by now, so only the empty holder goes.
    world.destroy(holder);
    if (!shadows)
        for (MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>(true)) {
            r->setCastShadows(false);
            r->setReceiveShadows(false);
        }
    return model;
}

void showAnimalStill(GameObject& animal, bool animate) {
    for (EnemyCtrl* e : animal.getComponentsInChildren<EnemyCtrl>(true)) e->setEnabled(false);
    if (!animate)
        for (Animator* a : animal.getComponentsInChildren<Animator>(true)) a->setEnabled(false);
}

void playAnimalPresentation(GameObject& animal) {
    // The lookup does not depend on the controller being enabled: createNewAnimalSkin() switches
    // it off first and still gets the bite.
    if (EnemyCtrl* e = animal.getComponentInChildren<EnemyCtrl>(true)) e->animNewSkin();
}

}  // namespace tumble
