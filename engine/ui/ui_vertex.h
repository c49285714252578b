#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace tumble::ui {

/// A colour as four bytes, as UI vertices carry it.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Color32 from(const Color& c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color toColor() const { return Color::bytes(r, g, b, a); }
    bool operator==(const Color32&) const = default;
};

/// One vertex of a graphic's geometry, in the graphic's local space (canvas units,
/// relative to its pivot). The full layout is kept for vertex effects; drawing reads only
/// position.xy, colour and uv0.
struct UiVertex {
    vec3 position{0};
    vec3 normal{0, 0, -1};
    vec4 tangent{1, 0, 0, -1};
    Color32 color;
    vec2 uv0{0}, uv1{0}, uv2{0}, uv3{0};
};

/// A graphic's geometry: a triangle list, three vertices per triangle, drawn in order.
using UiVertexList = std::vector<UiVertex>;

/// Appends the two triangles of a quad (lower-left, upper-left, upper-right, lower-right).
void addQuad(UiVertexList& out, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color32 color);

/// Inserts, before the vertices [first, first + count), one copy of them per offset, each
/// moved by its offset and coloured `color` with its alpha times the source vertex's.
/// Outlines and shadows are built this way: the copies draw under the original.
void insertOffsetCopies(UiVertexList& v, size_t first, size_t count, const std::vector<vec2>& offsets, Color32 color);

/// `count` offsets evenly spaced on a circle of `radius`, the first one pointing right.
std::vector<vec2> circleOffsets(float radius, int count);

}  // namespace tumble::ui
