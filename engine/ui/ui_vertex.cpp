/*
 * Builds UI triangle lists and duplicates parts of them. addQuad expands two corners into six
 * vertices, and insertOffsetCopies clones a vertex range once per offset, with circleOffsets
 * supplying a ring of such offsets for an outline.
 */
#include "engine/ui/ui_vertex.h"

#include <numbers>

namespace tumble::ui {

void addQuad(UiVertexList& out, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color32 color) {
    UiVertex q[4];
    const vec2 pos[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const vec2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = vec3(pos[i], 0);
        q[i].uv0 = uv[i];
        q[i].color = color;
    }
    // Triangles 0-1-2 and 2-3-0 share the diagonal from min to max and wind the same way.
    for (int i : {0, 1, 2, 2, 3, 0}) out.push_back(q[i]);
}

void insertOffsetCopies(UiVertexList& v, size_t first, size_t count, const std::vector<vec2>& offsets, Color32 color) {
    if (count == 0 || offsets.empty() || first + count > v.size()) return;
    // Gathered apart from v, because inserting while reading could reallocate it and shift the
    // source range.
    UiVertexList copies;
    copies.reserve(count * offsets.size());
    for (vec2 off : offsets) {
        for (size_t i = first; i < first + count; ++i) {
            UiVertex c = v[i];
            c.position += vec3(off, 0);
            // Adding 127 rounds to nearest: alphas 128 and 129 give 65, where plain division gives
            // 64.
            c.color = {color.r, color.g, color.b,
                       static_cast<std::uint8_t>((static_cast<unsigned>(color.a) * v[i].color.a + 127) / 255)};
            copies.push_back(c);
        }
    }
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(first), copies.begin(), copies.end());
}

std::vector<vec2> circleOffsets(float radius, int count) {
    std::vector<vec2> out;
    for (int i = 0; i < count; ++i) {
        // Dividing by count leaves out the full turn, which would repeat the first offset; a count
        // of 4 gives 0, 90, 180 and 270 degrees.
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

}  // namespace tumble::ui
