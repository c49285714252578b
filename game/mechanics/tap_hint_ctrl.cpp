/*
 * Places the hint once, then leaves an endless tween running on the finger, which pulses even when
 * no start point was found.
 */
#include "game/mechanics/tap_hint_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/stage/stage_ctrl.h"
#include "game/stage/stage_manager.h"

namespace tumble {

bool TapHintCtrl::placeAtStart() {
    StageManager* sm = StageManager::Instance.get();
    StageCtrl* stage = sm ? sm->crntStage.get() : nullptr;
    GameObject* startPoint = stage ? stage->gameObject().find("_Start") : nullptr;
    if (!startPoint) return false;
    transform().setPosition(startPoint->transform().position() + offset);
    return true;
}

void TapHintCtrl::start() {
    placeAtStart();
    if (finger) {
        // The scale at this moment is one end of the pulse: from 1 it goes to 0.8 and back in 0.9
        // s.
        const vec3 rest = finger->transform().localScale();
        tween::scale(*finger, rest * pulseScale, pulseSeconds).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace tumble
