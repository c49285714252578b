/*
 * Registers the game's services on the world in one pass, then ties the app's events and sizes to
 * them. The pointer must exist before the event handler that captures it, and the UI layer is
 * added only once the renderer is in.
 */
#include "game/app/install_services.h"

#include <SDL.h>

#include "engine/audio/install_audio.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/desktop_services.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/install_renderer.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_screen.h"

namespace tumble {

void installServices(World& world, App& app, Log& log, std::unique_ptr<Preferences> prefs, std::uint64_t seed) {
    installDesktopServices(world, std::move(prefs), log, seed);
    installAudio(world, app, log);
    world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world));
    PointerInput& pointer = world.addService<PointerInput>(std::make_unique<PointerInput>());
    world.addService<EventSystem>(std::make_unique<EventSystem>(world));
    App* shell = &app;
    // Both sizes are read afresh at each event, since a window can be resized and its units can
    // differ from pixels on a high-density display.
    app.events().connect([&pointer, shell](const SDL_Event& e) {
        pointer.handleSdlEvent(e, vec2(shell->windowWidth(), shell->windowHeight()),
                               vec2(shell->pixelWidth(), shell->pixelHeight()));
    });
    ui::screen(world).setSize(app.pixelWidth(), app.pixelHeight());
    if (installRenderer(world, app)) {
        // The size comes through a callback so that the layer can follow later resizes.
        world.addService<ui::UiLayer>(std::make_unique<ui::UiLayer>(
            world, [shell] { return vec2(shell->pixelWidth(), shell->pixelHeight()); }));
    }
}

}  // namespace tumble
