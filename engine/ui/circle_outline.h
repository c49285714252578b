#pragma once
#include "engine/render/color.h"
#include "engine/ui/vertex_modifier.h"

namespace tumble::ui {

/// A circular outline for the graphic on its object (a text or an image): its triangles are
/// repeated m_nEffectNumber times round a ring of radius m_EffectDistance, in the outline
/// colour, behind the graphic. Rounder and more even than a four-way outline. After a
/// rebuild the vertex list holds copy 0 (offset along +x), then the copies at angles that
/// grow counter-clockwise in steps of 360 / n degrees, and the untouched graphic last, so
/// that it draws on top. Set the fields before the graphic first builds, or call refresh().
class CircleOutline : public VertexModifier {
public:
    Color m_EffectColor = Color(0, 0, 0, 0.5f);
    float m_EffectDistance = 1;  ///< canvas units
    int m_nEffectNumber = 20;    ///< fewer than 1: no outline
    /// Multiply the outline's alpha by each vertex's own.
    bool m_UseGraphicAlpha = true;

    /// The graphic rebuilds with the fields as they are now.
    void refresh() { markGraphicDirty(); }

    /// The whole effect on the graphic's triangle list (the toolkit's rebuild hook): nothing
    /// unless this component is active and enabled.
    void modifyVertices(UiVertexList& triangles) override;
    /// The ring: n passes of ApplyShadow, each over the vertices the previous one appended.
    void ModifyVertices(UiVertexList& verts) const;
    /// For each vertex k in [start, end): appends an unchanged copy, then moves vertex k by
    /// (x, y) and gives it the outline colour (its alpha times k's own alpha / 255, truncated,
    /// with m_UseGraphicAlpha).
    void ApplyShadow(UiVertexList& verts, size_t start, size_t end, float x, float y) const;
};

}  // namespace tumble::ui
