/*
 * Fires the burst found on its own object, and does nothing without one.
 */
#include "game/stagefile/confetti_on_enable.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_burst.h"

namespace tumble {

void ConfettiOnEnable::onEnable() {
    if (auto* burst = gameObject().getComponent<ParticleBurst>()) burst->play();
}

}  // namespace tumble
