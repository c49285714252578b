/*
 * Turns one environment variable into the default reachability.
 */
#include "engine/platform/reachability.h"

#include <cstdlib>
#include <string_view>

namespace tumble {
namespace {

bool offlineRequested() {
    const char* value = std::getenv("TUMBLE_OFFLINE");
    // Exactly "1" counts; unset, "0" or "true" means reachable.
    return value && std::string_view(value) == "1";
}

}  // namespace

SettingReachability::SettingReachability() : reachable_(!offlineRequested()) {}

}  // namespace tumble
