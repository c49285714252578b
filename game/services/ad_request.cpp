/*
 * Builds the request for an ad load and finds the ad layer, so that the format managers do both
 * the same way.
 */
#include "game/services/ad_request.h"

#include "engine/ads/mobile_ads.h"
#include "engine/core/world.h"

namespace tumble {

ads::AdRequest buildAdRequest(const std::vector<std::string>& testDevices) {
    ads::AdRequest request;
    for (const std::string& id : testDevices) request.addTestDevice(id);
    return request;
}

ads::MobileAds* findMobileAds(const World& world) { return world.service<ads::MobileAds>(); }

}  // namespace tumble
