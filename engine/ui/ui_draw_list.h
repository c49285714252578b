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
    /// An index into UiDrawList::pictures: the triangles show that picture (premultiplied
    /// alpha) instead of `texture`; -1 for none.
    int picture = -1;
};

/// What a CachedGroup draws, kept apart to be drawn into a picture of its own: its
/// vertices and clips are in the picture's pixels, whose lower-left corner lies at
/// (x, y) on the screen.
struct UiPicture {
    const void* key = nullptr;  ///< the CachedGroup, the same from frame to frame
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<UiDrawVertex> vertices;
    std::vector<UiDrawCommand> commands;
};

/// An opaque card's rect (pixels): nothing drawn before vertex `before` shows inside it.
struct UiCover {
    UiRect rect;
    std::uint32_t before = 0;
};

/// Everything the UI draws in one frame, in order (bottom first), three vertices a
/// triangle. Built without GL, so it can be tested headless and drawn by UiPainter.
struct UiDrawList {
    std::vector<UiDrawVertex> vertices;
    std::vector<UiDrawCommand> commands;
    std::vector<UiPicture> pictures;  ///< shown by the commands that name them
    std::vector<UiCover> covers;      ///< what the scene covers (SceneCover) hide of what is under them

    void clear() {
        vertices.clear();
        commands.clear();
        pictures.clear();
        covers.clear();
    }
    size_t triangleCount() const { return vertices.size() / 3; }
};

/// Appends one canvas to `out`: runs its layout, then every enabled graphic of its active
/// objects in draw order. Consecutive graphics with the same texture and clip share a
/// command. Fully transparent graphics are left out, and so are those wholly outside their
/// clip. The graphics under a CachedGroup go into a picture of their own (its pixels: the
/// bounds of what they draw on the screen, in whole pixels), which one quad shows in their
/// place. Each scene cover met adds its rects, less the sprite's soft edge, to the covers.
void appendCanvas(Canvas& canvas, UiDrawList& out);
/// Clears `out` and appends every root canvas of the world in sort order, then leaves out
/// what the scene covers hide of what is drawn under them (dropHiddenTriangles).
void buildDrawList(const World& world, UiDrawList& out);

}  // namespace tumble::ui
