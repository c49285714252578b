#pragma once
#include "engine/core/component.h"
#include "engine/ui/ui_vertex.h"

namespace tumble::ui {

/// A component on the same object as a Graphic that rewrites the graphic's triangles every
/// time the graphic rebuilds them: it may move, recolour, add or remove vertices (keeping
/// whole triangles). Enabling or disabling it makes the graphic rebuild; a modifier whose
/// settings change calls markGraphicDirty() so that the change shows.
class VertexModifier : public Component {
public:
    /// `triangles` holds the graphic's triangle list (three vertices each) in the graphic's
    /// local space; rewrite it in place.
    virtual void modifyVertices(UiVertexList& triangles) = 0;

protected:
    /// Asks the graphic on this object to rebuild before it is next drawn.
    void markGraphicDirty();
};

}  // namespace tumble::ui
