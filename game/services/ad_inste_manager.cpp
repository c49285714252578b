/*
 * Keeps a full-screen ad cycling through load, show and close. RequestInterstitial builds the ad
 * and wires its events to the handlers; the failed and closed handlers lead back to it, so the
 * cycle feeds itself once start() has run. ShowInterstitial only uses what is already loaded and
 * never starts a load itself.
 */
#include "game/services/ad_inste_manager.h"

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/services/ad_request.h"

namespace tumble {

void Ad_InsteManager::RequestInterstitial() {
    ads::MobileAds* ads = findMobileAds(world());
    if (!ads) return;
    interstitial = std::make_unique<ads::InterstitialAd>(*ads, Android_Interstitial);
    // The handlers are attached before loadAd, so no outcome of the load can arrive unheard.
    interstitial->onAdLoaded().connect([this] { HandleOnAdLoaded(); });
    interstitial->onAdFailedToLoad().connect([this](const ads::AdError& e) { HandleOnAdFailedToLoad(e); });
    interstitial->onAdOpening().connect([this] { HandleOnAdOpened(); });
    interstitial->onAdClosed().connect([this] { HandleOnAdClosed(); });
    interstitial->onAdLeavingApplication().connect([this] { HandleOnAdLeavingApplication(); });
    interstitial->loadAd(buildAdRequest(testDevices));
}

void Ad_InsteManager::ShowInterstitial() {
    world().log().info("show interstitial called");
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
    else
        world().log().info("Interstitial is not loaded.");
}

void Ad_InsteManager::destroyInterstitial() {
    // The pointer is kept: the object stays in `interstitial` until the next request replaces it
    // or onDestroy releases it.
    if (interstitial) interstitial->destroy();
}

void Ad_InsteManager::HandleOnAdLoaded() {}

void Ad_InsteManager::HandleOnAdFailedToLoad(const ads::AdError&) {
    destroyInterstitial();
    // The 5 s wait keeps a device that cannot load ads from asking in a tight loop.
    invoke("RequestInterstitial", [this] { RequestInterstitial(); }, 5);
}

void Ad_InsteManager::HandleOnAdOpened() {}

void Ad_InsteManager::HandleOnAdClosed() {
    destroyInterstitial();
    RequestInterstitial();
}

void Ad_InsteManager::HandleOnAdLeavingApplication() {}

}  // namespace tumble
