/*
 * Walks a canvas's active objects depth first, handing the visitor each one's frame and
 * accumulated group and mask settings. State is passed by value, so what one object changes
 * reaches its own subtree but not its siblings. In layout mode the same walk also runs the layout
 * controllers, on either side of the frame computation.
 */
#include "engine/ui/canvas_walk.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"

namespace tumble::ui {

namespace {

struct State {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<UiRect> clip;
};

struct Walker {
    WalkMode mode;
    float scale;
    const std::function<void(const WalkNode&)>& visit;

    void walk(GameObject& obj, const UiFrame* parent, State state) {
        if (!obj.activeInHierarchy()) return;
        // Runs before the frame is computed, so the placement below sees changes made to this
        // object's rect.
        if (mode == WalkMode::Layout)
            for (LayoutController* lc : obj.getComponents<LayoutController>())
                if (lc->enabled()) lc->layoutSelf();

        RectTransform* rt = obj.getComponent<RectTransform>();
        UiFrame frame;
        if (!parent) frame = obj.getComponent<Canvas>()->rootFrame();
        else frame = rt ? rt->placeIn(*parent) : *parent;

        for (CanvasGroup* g : obj.getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Drops what the groups above contributed but keeps the clip, which comes from masks.
            // With alpha 0.5 above and 0.8 here, the result is 0.8, not 0.4.
            if (g->ignoreParentGroups()) state = State{1, true, true, state.clip};
            state.alpha *= g->alpha();
            state.blocks = state.blocks && g->blocksRaycasts();
            state.interactable = state.interactable && g->interactable();
        }
        if (auto* mask = obj.getComponent<RectMask>(); mask && mask->enabled()) {
            UiRect px = screenBounds(frame);
            state.clip = state.clip ? state.clip->intersect(px) : px;
        }
        // Needs the finished frame, and must precede the recursion so that children are placed
        // from their updated rects.
        if (mode == WalkMode::Layout)
            for (LayoutController* lc : obj.getComponents<LayoutController>())
                if (lc->enabled()) lc->layoutChildren(frame.rect);

        visit(WalkNode{obj, frame, scale, state.alpha, state.blocks, state.interactable, state.clip});
        // Children may be added by a visitor's callbacks; index by count each time round.
        for (size_t i = 0; i < obj.childCount(); ++i) walk(obj.child(i), &frame, state);
    }

    UiRect screenBounds(const UiFrame& f) const {
        const UiRect& r = f.rect;
        // All four corners are mapped because the frame may rotate the rect: a 100 x 100 square
        // turned by 45 degrees needs a box about 141 units wide.
        vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
        vec2 lo(1e30f), hi(-1e30f);
        for (vec2 c : corners) {
            vec2 p = vec2(f.toCanvas * vec4(c, 0, 1)) * scale;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return UiRect::fromMinMax(lo, hi);
    }
};

}  // namespace

void walkCanvas(Canvas& canvas, WalkMode mode, const std::function<void(const WalkNode&)>& visit) {
    Walker w{mode, canvas.scaleFactor(), visit};
    w.walk(canvas.gameObject(), nullptr, State{});
}

}  // namespace tumble::ui
