/*
 * Turns the parsed options into one ad network, which the caller then owns. A server address wins
 * outright; the behaviour settings are read only without one, and the switch comes before the
 * environment variable.
 */
#include "game/app/ad_network_choice.h"

#include <cstdlib>

#include "engine/ads/embedded_ad_network.h"
#ifndef __EMSCRIPTEN__
#include "engine/ads/http_ad_network.h"
#endif
#include "engine/core/world.h"
#include "game/app/game_options.h"
#include "game/services/ad_manager.h"

namespace tumble {

std::unique_ptr<ads::AdNetwork> makeAdNetwork(const GameOptions& options, World& world, std::string* error) {
    if (!options.adServer.empty()) {
#ifndef __EMSCRIPTEN__
        return std::make_unique<ads::HttpAdNetwork>(options.adServer);
#else
        *error = "--ad-server is not available in the browser build";
        return nullptr;
#endif
    }
    ads::EmbeddedAdSettings settings;
    std::string behaviour = options.adBehaviour;
    if (behaviour.empty())
        if (const char* env = std::getenv("TUMBLE_ADS")) behaviour = env;
    if (std::string err = ads::parseEmbeddedAdSettings(behaviour, settings); !err.empty()) {
        *error = (options.adBehaviour.empty() ? "TUMBLE_ADS: " : "--ads: ") + err;
        return nullptr;
    }
    // The lambda holds the world by reference and asks about the connection at each call, so the
    // world must outlive the network's use of it.
    return std::make_unique<ads::EmbeddedAdNetwork>(settings, [&world] { return checkInternet(world); });
}

}  // namespace tumble
