#pragma once
#include <memory>

namespace tumble {
class World;
namespace ads {
class AdNetwork;
class MobileAds;
}  // namespace ads

/// Registers the world's ad layer over `network` and keeps the world's sound quiet while a
/// full-screen advertisement (interstitial or rewarded) is up: the Audio service, when there
/// is one, is held paused as "ad" from the first full-screen ad's opening to the last one's
/// closing, however it goes (closed, watched, dismissed, destroyed with its scene). Other
/// holds (the window losing focus) are independent: the sound comes back once none holds it.
ads::MobileAds& installAdLayer(World& world, std::unique_ptr<ads::AdNetwork> network);

}  // namespace tumble
