#pragma once
#include "engine/core/component.h"

namespace tumble {

/// The start cannon the character sits in. A tap on it writes "Platform Clicked" and asks
/// the stage manager to start the stage; launch fires the character out of it.
class StartCannonCtrl : public Component {
public:
    /// Pushes the character away from the cannon's world position with strength 20.
    void launch();

    bool receivesTaps() const override { return true; }
    void onPointerClick(const PointerEventData& e) override;
};

}  // namespace tumble
