#pragma once
#include <functional>
#include <memory>

#include "engine/core/service.h"
#include "engine/ui/ui_draw_list.h"

namespace tumble {

class World;

namespace ui {

class UiPainter;

/// Draws the world's canvases over the 3D picture in the render phase. Register it after the
/// Renderer, only where a GL context exists, so it paints over the frame the renderer left
/// in the window. Every frame it also tells the UI the screen size it is given.
class UiLayer : public Service {
public:
    /// Needs a current GL ES 3.0 context. `pixelSize` is asked for the drawable size each frame.
    UiLayer(World& world, std::function<vec2()> pixelSize);
    ~UiLayer() override;

    void pollInput() override;  // the screen size, before this frame's hit tests
    void render() override;
    const UiDrawList& lastDrawList() const { return list_; }
    /// Draw calls and triangles the last frame's interface issued (pictures redrawn included).
    int lastDrawCalls() const;
    long lastTriangles() const;

private:
    World& world_;
    std::function<vec2()> pixelSize_;
    std::unique_ptr<UiPainter> painter_;
    UiDrawList list_;
};

}  // namespace ui
}  // namespace tumble
