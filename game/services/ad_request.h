#pragma once
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"

namespace tumble {

class World;
namespace ads {
class MobileAds;
}

/// A fresh request for one load, with the deployment's test devices registered on it and
/// nothing else.
ads::AdRequest buildAdRequest(const std::vector<std::string>& testDevices);

/// The world's ad layer, or nullptr when it runs without one (the stage checker, most
/// tests): the format managers then request nothing.
ads::MobileAds* findMobileAds(const World& world);

}  // namespace tumble
