/*
 * Polls the stands in each late update, so whoever adds or removes a model need not tell the
 * camera.
 */
#include "game/skins/showroom_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace tumble {

void ShowroomCtrl::lateUpdate() {
    Camera* c = cam.get();
    if (!c) return;
    bool any = false;
    for (const Ref<GameObject>& s : stands)
        if (s && s->childCount() > 0) any = true;
    if (c->enabled() != any) c->setEnabled(any);
}

}  // namespace tumble
