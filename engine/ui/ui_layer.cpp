#include "engine/ui/ui_layer.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_screen.h"

namespace tumble::ui {

UiLayer::UiLayer(World& world, std::function<vec2()> pixelSize)
    : world_(world), pixelSize_(std::move(pixelSize)), painter_(std::make_unique<UiPainter>(&world.log())) {
    // Raw images of render textures show what the renderer drew into them.
    painter_->setTargetResolver([&world](const std::shared_ptr<Texture>& t) -> unsigned {
        Renderer* r = world.service<Renderer>();
        return r ? r->glTexture(t) : 0;
    });
    // Opaque cards keep the scene under them from being shaded at all.
    if (Renderer* r = world.service<Renderer>())
        r->setCoverSource([&world](std::vector<Rect>& out) { collectSceneCovers(world, out); });
}

UiLayer::~UiLayer() {
    if (Renderer* r = world_.service<Renderer>()) r->setCoverSource(nullptr);
}

void UiLayer::pollInput() {
    vec2 size = pixelSize_();
    UiScreen& s = screen(world_);
    if (s.size() != size) s.setSize(int(size.x), int(size.y));
}

void UiLayer::render() {
    vec2 size = pixelSize_();
    buildDrawList(world_, list_);
    painter_->paint(list_, int(size.x), int(size.y));
}

int UiLayer::lastDrawCalls() const { return painter_->lastDrawCalls(); }
long UiLayer::lastTriangles() const { return painter_->lastTriangles(); }

}  // namespace tumble::ui
