/*
 * Makes a Renderer and hands its ownership to the world; the pointer returned is only for access.
 */
#include "engine/render/install_renderer.h"

#include "engine/core/world.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/renderer.h"

namespace tumble {

Renderer* installRenderer(World& world, const App& app) {
    if (app.headless()) return nullptr;
    return &world.addService<Renderer>(std::make_unique<Renderer>(world));
}

}  // namespace tumble
