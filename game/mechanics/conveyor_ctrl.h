#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

class MeshRenderer;
class Rigidbody;

/// A conveyor belt on an object with a solid collider: every fixed step it pushes each body
/// touching it along `DriveDirection` with acceleration `_forcePower` (mass ignored) while
/// the body's velocity along the belt is below |TargetDriveSpeed|, and scrolls the arrow
/// texture of `arrowQuad` by 0.25 x `_forcePower` texture widths per second. A body is
/// listed once per contact start, so one touching through two colliders is pushed twice.
/// Answers the mirror message "reversePlatform" by negating DriveDirection.x.
class ConveyorCtrl : public Component {
public:
    ConveyorCtrl();

    // Template data.
    /// Sets the CurrentSpeed reading only; the drive runs either way.
    bool IsOn = false;
    /// Units per second along the drive; its absolute value is used.
    float TargetDriveSpeed = 3.0f;
    /// Normalised when the component wakes (a zero vector stays zero: no drive).
    vec3 DriveDirection{0, 0, 1};
    /// Pushing acceleration and arrow scroll rate.
    float _forcePower = 50.0f;
    /// The quad showing the arrows; it gets its own material copy for the scroll.
    Ref<MeshRenderer> arrowQuad;

    /// TargetDriveSpeed while IsOn, else 0, as of the last fixed step.
    float CurrentSpeed() const { return _currentSpeed; }
    /// Accumulated scroll of the arrow texture, texture widths.
    float ArrowOffset() const { return arrowOffset; }
    /// Bodies now listed as touching the belt (one entry per contact start).
    const std::vector<Ref<Rigidbody>>& TouchingBodies() const { return _rigidbodies; }

    /// Mirrors the drive left to right.
    void reversePlatform();

    void awake() override;
    void fixedUpdate() override;
    void onContactBegin(const ContactInfo& contact) override;
    void onContactEnd(const ContactInfo& contact) override;

private:
    float _currentSpeed = 0;
    std::vector<Ref<Rigidbody>> _rigidbodies;
    float arrowOffset = 0;
};

}  // namespace tumble
