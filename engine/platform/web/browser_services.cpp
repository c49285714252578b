/*
 * Connects vibration, the online check and the storage flush to JavaScript, with one EM_JS
 * function behind each C++ entry point.
 */
#include "engine/platform/web/browser_services.h"

#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <string>

namespace {

// clang-format off
EM_JS(void, tumbleVibrate, (double milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") {
        try { navigator.vibrate(milliseconds); } catch (e) {}
    }
});

// Only an explicit false counts as offline; a missing navigator or an undefined onLine gives 1.
EM_JS(int, tumbleOnline, (), {
    return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});

EM_JS(void, tumbleFlushStorage, (), {
    if (Module.tumbleStorage) Module.tumbleStorage.flush();
});
// clang-format on

}  // namespace

namespace tumble {

void BrowserVibration::vibrate(int64_t milliseconds) {
    assert(milliseconds >= 0);
    // Browsers cap a single vibration at a few seconds anyway.
    milliseconds = std::clamp<int64_t>(milliseconds, 0, 10000);
    // Logged after the clamp, so a request for 25000 appears as 10000 ms.
    log_.info("vibrate " + std::to_string(milliseconds) + " ms");
    tumbleVibrate(static_cast<double>(milliseconds));
}

bool BrowserReachability::isReachable() { return tumbleOnline() != 0; }

void flushBrowserStorage() { tumbleFlushStorage(); }

}  // namespace tumble
