#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {

class Collider;
class Rigidbody;

/// The start gate that holds the character in. A tap on it writes "Platform Clicked" and
/// asks the stage manager to start the stage (every tap; refusing repeats is the manager's
/// business). openGate lets the two wings fall open under physics.
class StartGateCtrl : public Component {
public:
    // Template data.
    Ref<Rigidbody> leftFlip, rightFlip;         ///< the wings, kinematic until the gate opens
    Ref<Collider> leftCollider, rightCollider;  ///< what holds the character in

    /// Makes both wings dynamic and switches both holding colliders off. A gate stays open.
    void openGate();

    bool receivesTaps() const override { return true; }
    void onPointerClick(const PointerEventData& e) override;
};

}  // namespace tumble
