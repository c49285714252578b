#include "engine/ui/hidden_triangles.h"

#include <algorithm>

namespace tumble::ui {

namespace {

using Polygon = std::vector<UiDrawVertex>;

/// Where edge (a, b) meets the line `axis` = k, the same point whichever way round the edge
/// is given, so that two pieces sharing the cut share its corners bit for bit.
UiDrawVertex cut(UiDrawVertex a, UiDrawVertex b, int axis, float k) {
    if (b.position[axis] < a.position[axis]) std::swap(a, b);
    const float t = (k - a.position[axis]) / (b.position[axis] - a.position[axis]);
    UiDrawVertex v = a;
    v.position = a.position + t * (b.position - a.position);
    v.position[axis] = k;
    v.uv = a.uv + t * (b.uv - a.uv);
    return v;
}

/// The part of `poly` on one side of the line `axis` = k: below it (keepBelow) or above it.
Polygon clip(const Polygon& poly, int axis, float k, bool keepBelow) {
    Polygon out;
    const auto inside = [&](const UiDrawVertex& v) { return keepBelow ? v.position[axis] <= k : v.position[axis] >= k; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const UiDrawVertex& a = poly[i];
        const UiDrawVertex& b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(cut(a, b, axis, k));
    }
    return out.size() >= 3 ? out : Polygon{};
}

bool oneColour(const Polygon& p) {
    return std::all_of(p.begin(), p.end(), [&](const UiDrawVertex& v) { return v.color == p.front().color; });
}

/// `poly` less `r`, as up to four pieces (left, right, below, above) added to `out`.
void subtract(const Polygon& poly, const UiRect& r, std::vector<Polygon>& out) {
    vec2 lo(1e30f), hi(-1e30f);
    for (const UiDrawVertex& v : poly) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const vec2 rlo = r.min(), rhi = r.max();
    if (hi.x <= rlo.x || hi.y <= rlo.y || lo.x >= rhi.x || lo.y >= rhi.y) {
        out.push_back(poly);  // wholly outside
        return;
    }
    if (lo.x >= rlo.x && lo.y >= rlo.y && hi.x <= rhi.x && hi.y <= rhi.y) return;  // wholly hidden
    if (!oneColour(poly)) {
        out.push_back(poly);
        return;
    }
    for (Polygon piece : {clip(poly, 0, rlo.x, true), clip(poly, 0, rhi.x, false)})
        if (!piece.empty()) out.push_back(std::move(piece));
    const Polygon middle = clip(clip(poly, 0, rlo.x, false), 0, rhi.x, true);
    if (middle.empty()) return;
    for (Polygon piece : {clip(middle, 1, rlo.y, true), clip(middle, 1, rhi.y, false)})
        if (!piece.empty()) out.push_back(std::move(piece));
}

}  // namespace

void dropHiddenTriangles(UiDrawList& list) {
    if (list.covers.empty()) return;
    std::vector<UiDrawVertex> kept;
    kept.reserve(list.vertices.size());
    std::vector<Polygon> pieces, next;
    for (UiDrawCommand& c : list.commands) {
        const auto first = static_cast<std::uint32_t>(kept.size());
        for (std::uint32_t i = c.firstVertex; i + 2 < c.firstVertex + c.vertexCount; i += 3) {
            const UiDrawVertex* t = &list.vertices[i];
            bool touched = false;
            pieces.assign(1, Polygon{t[0], t[1], t[2]});
            for (const UiCover& cover : list.covers) {
                if (i >= cover.before) continue;  // drawn over the cover, not under it
                next.clear();
                for (const Polygon& p : pieces) subtract(p, cover.rect, next);
                touched = touched || next.size() != 1 || next.front().size() != 3;
                std::swap(pieces, next);
            }
            if (!touched) {
                kept.insert(kept.end(), t, t + 3);
                continue;
            }
            for (const Polygon& p : pieces)
                for (size_t k = 1; k + 1 < p.size(); ++k) kept.insert(kept.end(), {p[0], p[k], p[k + 1]});
        }
        c.firstVertex = first;
        c.vertexCount = static_cast<std::uint32_t>(kept.size()) - first;
    }
    list.vertices = std::move(kept);
    std::erase_if(list.commands, [](const UiDrawCommand& c) { return c.vertexCount == 0; });
}

}  // namespace tumble::ui
