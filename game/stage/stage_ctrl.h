#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_layers.h"
#include "engine/sched/task.h"

namespace tumble {

class Collider;
class DoorCtrl;
class MeshRenderer;
class PlatMovableCtrl;
class PlayerObjCtrl;
class StartCannonCtrl;
class StartGateCtrl;

/// How an attempt ended, as the stage judged it.
enum class StageVerdict { Pending, Cleared, Failed };

/// The controller on the root of every stage template. The template's layout:
///   _Start            start point; the character is placed under it (mirrored)
///   _Start/cannon     the StartCannonCtrl of a cannon stage (mirrored in place: aim 180 - a)
///   _Goal             goal group (mirrored); _Goal/door carries the DoorCtrl of a gate stage
///   _Rails            optional; each child a RailCtrl ("redrawLine" when mirrored)
///   platforms         each child a base, self-moving platform or prop ("reversePlatform")
/// While the stage is being arranged it routes the pointer to the bases: a press picks the
/// base under the finger by a ray against movableLayerMask, holding slides or turns it, a
/// release drops it. startStage releases the character; the stage ends when the character
/// rests (it calls endStage through the stage manager) or when the clock passes
/// forceQuitTime; the end walks the character to the door or sinks the platforms.
class StageCtrl : public Component {
public:
    // Template data.
    float sleepDetectTime = 1.0f;  ///< seconds of rest away from the goal that end the stage
    float forceQuitTime = 30.0f;   ///< the stage's time limit, seconds
    bool isCannon = false;
    Ref<StartGateCtrl> startGate;
    Ref<StartCannonCtrl> startCannon;  ///< found at "_Start/cannon" on a cannon stage
    Ref<DoorCtrl> door;                ///< found at "_Goal/door" on a gate stage
    Ref<Collider> goalArea;
    Ref<GameObject> goalPlatform;
    Ref<GameObject> platforms;
    LayerMask movableLayerMask = kAllLayers;
    bool reverse = false;

    // Run-time state.
    Ref<PlayerObjCtrl> player;
    bool inGame = false;
    float crntElapsedTime = 0;

    /// The stage has been mirrored (the platforms container's x scale is negative).
    bool IsReversed() const;
    bool IsDragging() const { return MovableIsClicked && crntMovable; }
    /// The judgement of the last end (Pending until the stage has ended once).
    StageVerdict verdict() const { return verdict_; }
    /// The character has been released on this stage (running, or ended since).
    bool hasStarted() const { return inGame || verdict_ != StageVerdict::Pending; }
    PlatMovableCtrl* pickedBase() const { return crntMovable.get(); }

    void setPlayer(PlayerObjCtrl& poc);
    void showFukidashi();
    void hideFukidashi();
    void startStage();
    bool checkGoal();
    void endStage();
    void removePlatforms();
    void hidePlayer();
    void setStage(bool isActive);
    void reverseStage();

    void awake() override;
    void start() override;
    /// The stage clock.
    void fixedUpdate() override;

private:
    void findMovable();
    void holdMovable();
    void releaseMovable();
    Task walkToDoor(float dist);
    void sinkAndRemove(GameObject& obj, MeshRenderer* fading);

    vec3 initPos{0};
    vec3 offset{0};
    float initRotationZ = 0;
    bool MovableIsClicked = false;
    Ref<PlatMovableCtrl> crntMovable;
    StageVerdict verdict_ = StageVerdict::Pending;
};

}  // namespace tumble
