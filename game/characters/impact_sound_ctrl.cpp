/*
 * Filters the contacts of one body, dropping those with the character's own layers, and passes the
 * rest to the sound manager.
 */
#include "game/characters/impact_sound_ctrl.h"

#include <cmath>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_layers.h"
#include "game/services/sound_manager.h"

namespace tumble {

void ImpactSoundCtrl::onContactBegin(const ContactInfo& contact) {
    SoundManager* sounds = SoundManager::Instance.get();
    if (!sounds) return;
    // Limbs knocking each other are not hits on the stage.
    if (const GameObject* other = contact.other())
        if (other->layer() == PhysicsLayers::kPlayer || other->layer() == PhysicsLayers::kPlayerPelvis) return;
    // Sliding counts for nothing: a limb moving at 5 along a floor but 1 into it reports 1. The
    // absolute value makes the normal's direction irrelevant.
    const float speed = std::abs(dot(contact.relativeVelocity, contact.normal));
    sounds->playImpact(reinterpret_cast<std::uintptr_t>(this), speed, contact.point.x);
}

}  // namespace tumble
