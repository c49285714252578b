/*
 * Walks the world's root canvases and turns each cover that passes the tests into pixel
 * rectangles. Layout runs before the walk because the rectangles are read from the walked frames.
 * A node that fails a test adds nothing.
 */
#include "engine/ui/scene_cover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"

namespace tumble::ui {

namespace {

bool translationOnly(const mat4& m) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    return near(m[0][0], 1) && near(m[1][1], 1) && near(m[0][1], 0) && near(m[1][0], 0);
}

}  // namespace

void coverRects(const WalkNode& n, std::vector<Rect>& out) {
    const SceneCover* cover = n.object.getComponent<SceneCover>();
    if (!cover || !cover->enabled()) return;
    const Graphic* g = n.object.getComponent<Graphic>();
    if (!g || !g->enabled() || !translationOnly(n.frame.toCanvas)) return;
    // The three alphas multiply, so 1, 1 and 0.9 give 0.9 and the scene would show through.
    if (g->color().a * g->tint().a * n.alpha < 1) return;
    const vec2 corner = vec2(n.frame.toCanvas * vec4(n.frame.rect.x, n.frame.rect.y, 0, 1)) * n.scale;
    UiRect px{corner.x, corner.y, n.frame.rect.width * n.scale, n.frame.rect.height * n.scale};
    if (n.clip) px = px.intersect(*n.clip);
    // Capped at half the shorter side so a large inset cannot turn a size negative: 100 x 40 with
    // inset 30 uses 20, leaving 60 x 40 across and an empty 100 x 0 down, which is dropped.
    const float inset = std::min(cover->inset() * n.scale, std::min(px.width, px.height) / 2);
    const Rect across{px.x + inset, px.y, px.width - 2 * inset, px.height};
    const Rect down{px.x, px.y + inset, px.width, px.height - 2 * inset};
    for (const Rect& r : {across, down})
        if (r.width > 0 && r.height > 0) out.push_back(r);
}

void collectSceneCovers(const World& world, std::vector<Rect>& out) {
    for (Canvas* canvas : rootCanvases(world)) {
        canvas->updateLayout();
        walkCanvas(*canvas, WalkMode::Visit, [&](const WalkNode& n) { coverRects(n, out); });
    }
}

}  // namespace tumble::ui
