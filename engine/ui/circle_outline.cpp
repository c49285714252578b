/*
 * Grows the vertex list in place: each pass shifts and recolours the latest untouched copy, after
 * appending a fresh one for the next pass to work on.
 */
#include "engine/ui/circle_outline.h"

#include <cmath>
#include <numbers>

namespace tumble::ui {

void CircleOutline::modifyVertices(UiVertexList& triangles) {
    if (!isActiveAndEnabled()) return;
    ModifyVertices(triangles);
}

void CircleOutline::ModifyVertices(UiVertexList& verts) const {
    const int n = m_nEffectNumber;
    if (n < 1) return;
    verts.reserve(verts.size() * (static_cast<size_t>(n) + 1));
    size_t start = 0, end = verts.size();
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
        ApplyShadow(verts, start, end, m_EffectDistance * std::cos(theta), m_EffectDistance * std::sin(theta));
        // With 3 vertices and n = 2, pass 0 recolours [0, 3) and appends 3 to 5; pass 1 recolours
        // those and leaves 6 to 8 untouched.
        start = end;
        end = verts.size();
    }
}

void CircleOutline::ApplyShadow(UiVertexList& verts, size_t start, size_t end, float x, float y) const {
    const Color32 color = Color32::from(m_EffectColor);
    for (size_t k = start; k < end; ++k) {
        verts.push_back(verts[k]);
        // Taken only after push_back, which may reallocate and invalidate earlier references.
        UiVertex& v = verts[k];
        const std::uint8_t ownAlpha = v.color.a;
        v.position.x += x;
        v.position.y += y;
        v.color = color;
        if (m_UseGraphicAlpha) v.color.a = static_cast<std::uint8_t>(color.a * ownAlpha / 255);
    }
}

}  // namespace tumble::ui
