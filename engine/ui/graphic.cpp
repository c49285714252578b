/*
 * Caches a graphic's triangles together with the inputs they were built from. vertices() compares
 * those inputs with the current ones and, on a difference, runs populate() and then the enabled
 * modifiers over the same list.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_modifier.h"

namespace tumble::ui {

void Graphic::awake() { rectOf(gameObject()); }

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

RectTransform& Graphic::rectTransform() { return rectOf(gameObject()); }

std::vector<VertexModifier*> Graphic::enabledModifiers() const {
    std::vector<VertexModifier*> out;
    for (VertexModifier* m : gameObject().getComponents<VertexModifier>())
        if (m->enabled()) out.push_back(m);
    return out;
}

const UiVertexList& Graphic::vertices() {
    // Outside a canvas, one unit counts as one pixel.
    const Canvas* c = rectTransform().canvas();
    return vertices(rectTransform().rect(), c ? c->scaleFactor() : 1.0f);
}

const UiVertexList& Graphic::vertices(const UiRect& rect, float scale) {
    std::vector<VertexModifier*> mods = enabledModifiers();
    // Modifiers are compared by pointer and order only, so a changed setting inside one goes
    // unnoticed unless it marks the graphic dirty.
    if (dirty_ || isStale() || !(rect == builtRect_) || scale != builtScale_ || mods != builtModifiers_) {
        vertices_.clear();
        // Rects are read in canvas units; a text needs the scale to rasterise at screen size.
        populate(vertices_, rect, scale);
        for (VertexModifier* m : mods) m->modifyVertices(vertices_);
        builtRect_ = rect;
        builtScale_ = scale;
        // Moved last, since the loop above still needs the list.
        builtModifiers_ = std::move(mods);
        dirty_ = false;
    }
    return vertices_;
}

}  // namespace tumble::ui
