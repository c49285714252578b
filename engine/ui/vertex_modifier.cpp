/*
 * Marks the vertices of the Graphic on the same object dirty; without a Graphic it does nothing.
 */
#include "engine/ui/vertex_modifier.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace tumble::ui {

void VertexModifier::markGraphicDirty() {
    if (auto* g = gameObject().getComponent<Graphic>()) g->setVerticesDirty();
}

}  // namespace tumble::ui
