#include "engine/platform/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <string>

namespace tumble {
namespace {

// Our open controller if it is still attached, else the first one connected, opened now.
SDL_GameController* findController(int32_t* id) {
    if (SDL_GameController* open = SDL_GameControllerFromInstanceID(*id)) {
        if (SDL_GameControllerGetAttached(open)) return open;
        SDL_GameControllerClose(open);
        *id = -1;
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        *id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        return controller;
    }
    return nullptr;
}

}  // namespace

DesktopVibration::~DesktopVibration() {
    if (controllerId_ < 0 || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_GameController* open = SDL_GameControllerFromInstanceID(controllerId_)) SDL_GameControllerClose(open);
}

void DesktopVibration::vibrate(int64_t milliseconds) {
    assert(milliseconds >= 0);
    milliseconds = std::clamp<int64_t>(milliseconds, 0, UINT32_MAX);
    log_.info("vibrate " + std::to_string(milliseconds) + " ms");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // The controller stays open: SDL stops the rumble when it is closed.
    if (SDL_GameController* controller = findController(&controllerId_))
        SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, static_cast<Uint32>(milliseconds));
}

}  // namespace tumble
