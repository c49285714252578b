/*
 * Keeps a list of touching bodies, filled and emptied by the contact callbacks, and pushes those
 * that are too slow along the belt on every fixed step. The push test compares a projected
 * velocity with a speed, so it relies on awake() having made the direction a unit vector.
 */
#include "game/mechanics/conveyor_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace tumble {

ConveyorCtrl::ConveyorCtrl() {
    // Mirrored stages send this while they are still being built.
    onMessage("reversePlatform", [this] { reversePlatform(); });
}

void ConveyorCtrl::awake() {
    const float len = glm::length(DriveDirection);
    if (len > 0 && std::isfinite(len)) {
        DriveDirection /= len;
    } else {
        world().log().error("conveyor '" + gameObject().path() +
                            "': DriveDirection has no length; give the belt a direction to drive along");
        DriveDirection = vec3(0);
    }
}

// Flipping a sign leaves the length alone, so this works before or after awake() normalises.
void ConveyorCtrl::reversePlatform() { DriveDirection.x = -DriveDirection.x; }

void ConveyorCtrl::fixedUpdate() {
    _currentSpeed = IsOn ? TargetDriveSpeed : 0;
    // Drops bodies destroyed while touching, and the null entries left by contacts without a
    // rigidbody, before the loop dereferences them.
    std::erase_if(_rigidbodies, [](const Ref<Rigidbody>& rb) { return !rb; });
    const float target = std::abs(TargetDriveSpeed);
    for (const Ref<Rigidbody>& rb : _rigidbodies) {
        if (glm::dot(rb->velocity(), DriveDirection) < target)
            rb->addForce(DriveDirection * _forcePower, ForceMode::Acceleration);
    }
    // With the default force and a 0.02 s step this adds 50 * 0.02 * 0.25 = 0.25 of a texture
    // width.
    arrowOffset += world().time().fixedDeltaTime() * _forcePower * 0.25f;
    if (arrowQuad) arrowQuad->material().setTextureOffset(vec2(-arrowOffset, 0));
}

void ConveyorCtrl::onContactBegin(const ContactInfo& contact) { _rigidbodies.push_back(contact.otherRigidbody); }

void ConveyorCtrl::onContactEnd(const ContactInfo& contact) {
    // Removes one entry only, so a body still touching through a second collider stays listed.
    auto it = std::find_if(_rigidbodies.begin(), _rigidbodies.end(),
                           [&](const Ref<Rigidbody>& rb) { return rb == contact.otherRigidbody; });
    if (it != _rigidbodies.end()) _rigidbodies.erase(it);
}

}  // namespace tumble
