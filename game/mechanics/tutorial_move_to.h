#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/sched/task.h"
#include "engine/tween/sequence.h"

namespace tumble {

class GameObject;
class Transform;

/// The drag guide's animation: over and over, a ghost base (`dodai`) jumps to where the real
/// base (`dodaiFrom`) stands now, at its tilt, the finger presses (scale 1.3 -> 0.8 over 0.5 s), and after
/// 0.5 s the ghost slides to `dodaiTo` over 1.5 s, then rests 0.5 s: 3 s a cycle. It only
/// reads the real base. Nothing moves until setDodai is called.
class TutorialMoveTo : public Component {
public:
    // Template data.
    Ref<GameObject> dodaiFrom;  ///< the real base; given by setDodai
    Ref<GameObject> dodai;      ///< the ghost base that slides
    Ref<GameObject> finger;     ///< scaled to show the press; travels with a ghost it sits under
    vec3 dodaiTo{-1.19f, 1.33f, 0};  ///< world position the ghost slides to

    /// Demonstrates `from` from now on: kills the playing cycle where it stands and starts a
    /// fresh endless one at once (two cycles never overlap).
    void setDodai(GameObject& from);
    void setDodai(Transform& from);

    /// The cycle now playing (inactive before setDodai).
    const Sequence& AnimSeq() const { return animSeq; }

private:
    Task cycle();
    Sequence makeCycleSequence();

    Sequence animSeq;
    Coroutine cycleTask_;
};

}  // namespace tumble
