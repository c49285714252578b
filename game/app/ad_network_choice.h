#pragma once
#include <memory>
#include <string>

namespace tumble {

class World;
struct GameOptions;
namespace ads {
class AdNetwork;
}

/// The network the game's ads come from: the server given by --ad-server, else the
/// built-in one with the behaviour of --ads (or $TUMBLE_ADS). The built-in network sees
/// the world's Reachability service, so TUMBLE_OFFLINE=1 leaves it without a connection.
/// Returns nullptr and sets `*error` (naming the setting) when the settings are wrong.
std::unique_ptr<ads::AdNetwork> makeAdNetwork(const GameOptions& options, World& world, std::string* error);

}  // namespace tumble
