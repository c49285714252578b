#include "game/mechanics/tutorial_move_to.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace tumble {

namespace {
constexpr float kRaisedScale = 1.3f;
constexpr float kPressedScale = 0.8f;
constexpr float kPressSeconds = 0.5f;
constexpr float kPauseSeconds = 0.5f;
constexpr float kSlideSeconds = 1.5f;
}  // namespace

void TutorialMoveTo::setDodai(Transform& from) { setDodai(from.gameObject()); }

void TutorialMoveTo::setDodai(GameObject& from) {
    dodaiFrom = from.ref();
    // The sequence and the coroutine are ended separately: a coroutine left running would go on
    // building cycles beside the new one.
    animSeq.kill();
    stopCoroutine(cycleTask_);
    cycleTask_ = startCoroutine(cycle());
}

Sequence TutorialMoveTo::makeCycleSequence() {
    Sequence seq = world().tweens().sequence(&gameObject());
    seq.insertCallback(0, [this] {
        // Each cycle starts from wherever the player has put the real base meanwhile.
        // ... and lies at its tilt, so the ghost reads as a copy of the base it demonstrates.
        if (dodai && dodaiFrom) {
            dodai->transform().setPosition(dodaiFrom->transform().position());
            dodai->transform().setRotation(dodaiFrom->transform().rotation());
        }
        if (finger) finger->transform().setLocalScale(vec3(kRaisedScale));
    });
    if (finger)
        seq.append(tween::scale(*finger, kPressedScale, kPressSeconds).setEase(Ease::InOutSine));
    else
        seq.appendInterval(kPressSeconds);
    seq.appendInterval(kPauseSeconds);
    if (dodai)
        seq.append(tween::move(*dodai, dodaiTo, kSlideSeconds).setEase(Ease::InOutSine));
    else
        seq.appendInterval(kSlideSeconds);
    seq.appendInterval(kPauseSeconds);
    return seq;
}

Task TutorialMoveTo::cycle() {
    for (;;) {
        animSeq = makeCycleSequence();
        co_await animSeq;
    }
}

}  // namespace tumble
