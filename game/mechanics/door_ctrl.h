#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace tumble {

class GameObject;

/// The goal door: turns its hinge open or shut over 1 s and switches its confetti.
class DoorCtrl : public Component {
public:
    // Template data.
    Ref<GameObject> doorHinge;                 ///< the object the door turns with
    std::vector<Ref<GameObject>> confettiList;  ///< confetti effects, switched by setConfetti

    /// Stops a running hinge tween where it stands, then turns the hinge's world rotation
    /// to Euler (0, -110, 0) over 1 s (the shortest way, out-quad). Without a hinge, nothing.
    void openDoor();
    /// The same towards Euler (0, 0, 0).
    void closeDoor();
    /// Switches every confetti object on or off, in list order.
    void setConfetti(bool isActive);

    /// The running hinge tween (inactive when none).
    const ValueTween<quat>& DoorTween() const { return doorTwn; }

private:
    void turnHinge(vec3 eulerDegrees);

    ValueTween<quat> doorTwn;
};

}  // namespace tumble
