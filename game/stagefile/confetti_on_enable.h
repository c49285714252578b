#pragma once
#include "engine/core/component.h"

namespace tumble {

/// Plays the ParticleBurst of its object each time the object is switched on, so the door
/// can hold its confetti as inactive objects and fire them by switching them on.
class ConfettiOnEnable : public Component {
public:
    void onEnable() override;
};

}  // namespace tumble
