/*
 * Finds the topmost graphic under a screen pixel. raycastCanvas lays the canvas out, then walks it
 * in draw order and lets each later match replace the earlier one; raycastUi goes through the root
 * canvases from the end of the list and stops at the first hit.
 */
#include "engine/ui/raycast.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"

namespace tumble::ui {

UiHit raycastCanvas(Canvas& canvas, vec2 pixel) {
    canvas.updateLayout();
    UiHit hit;
    walkCanvas(canvas, WalkMode::Visit, [&](const WalkNode& n) {
        Graphic* g = n.object.getComponent<Graphic>();
        if (!g || !g->enabled() || !g->raycastTarget() || !n.blocksRaycasts) return;
        if (n.clip && !n.clip->contains(pixel)) return;
        const mat4& m = n.frame.toCanvas;
        // A graphic scaled to nothing on an axis covers no point.
        if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-12f) return;
        // Pixels become canvas units first (pixel 300 at scale 2 is 150), then go into the
        // graphic's own space, where its rect is relative to the pivot.
        vec2 local = vec2(glm::inverse(m) * vec4(pixel / n.scale, 0, 1));
        if (!n.frame.rect.contains(local)) return;
        hit = UiHit{g, &canvas, n.interactable};  // later in draw order is on top
    });
    return hit;
}

UiHit raycastUi(const World& world, vec2 pixel) {
    auto canvases = rootCanvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (UiHit h = raycastCanvas(**it, pixel)) return h;
    return {};
}

}  // namespace tumble::ui
