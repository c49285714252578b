#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_vertex.h"

namespace tumble {
class Texture;
class World;
}  // namespace tumble

namespace tumble::ui {

class Canvas;

/// A vertex as the painter draws it: screen pixels (y up from the bottom edge), the uv to
/// sample and the final colour (graphic colour x tint x group alpha), straight alpha.
struct UiDrawVertex {
    vec2 position{0};
    vec2 uv{0};
    Color32 color;
};

/// A run of triangles drawn with one texture (nullptr: plain colour) and one clip rect in
/// pixels (nullopt: none).
struct UiDrawCommand {
    std::shared_ptr<Texture> texture;
    std::optional<UiRect> clip;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

/// Everything the UI draws in one frame, in order (bottom first), three vertices a
/// triangle. Built without GL, so it can be tested headless and drawn by UiPainter.
struct UiDrawList {
    std::vector<UiDrawVertex> vertices;
    std::vector<UiDrawCommand> commands;

    void clear() {
        vertices.clear();
        commands.clear();
    }
    size_t triangleCount() const { return vertices.size() / 3; }
};

/// Appends one canvas to `out`: runs its layout, then every enabled graphic of its active
/// objects in draw order. Consecutive graphics with the same texture and clip share a
/// command. Fully transparent graphics are left out.
void appendCanvas(Canvas& canvas, UiDrawList& out);
/// Clears `out` and appends every root canvas of the world in sort order.
void buildDrawList(const World& world, UiDrawList& out);

}  // namespace tumble::ui
