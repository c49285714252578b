// The browser build's window on the running game, for the browser tests:
// Module.ccall("tumble_probe", "string") gives describeGameState() of the current world.
#include <emscripten.h>

#include <string>

#include "engine/core/world.h"
#include "game/app/state_probe.h"
#include "game/stage/stage_manager.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* tumble_probe() {
    static std::string last;
    tumble::StageManager* manager = tumble::StageManager::Instance.get();
    last = manager ? tumble::describeGameState(manager->world()) : "null";
    return last.c_str();
}
