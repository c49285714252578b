#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tumble {

class GameObject;

/// The "tap to release" hint of the first stage: cloned at the world origin, it moves itself
/// on its first frame to the current stage's "_Start" point (StageManager::Instance's
/// crntStage) plus `offset`, and pulses `finger` for ever. Without a stage or a start point
/// it stays where it was cloned.
class TapHintCtrl : public Component {
public:
    // Template data.
    Ref<GameObject> finger;        ///< pulsed between its scale and pulseScale times it
    vec3 offset{0.0f, 0.3f, -1.5f};  ///< from the start point: a little up and toward the camera
    float pulseScale = 0.8f;
    float pulseSeconds = 0.45f;     ///< each half of a pulse

    /// Moves to the start point now (as start does); returns whether one was found.
    bool placeAtStart();

    void start() override;
};

}  // namespace tumble
