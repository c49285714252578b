#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/core/component.h"

namespace tumble {

/// The interstitial: one is loading or loaded at all times. A failed load is destroyed and
/// retried 5 s later; a closed one is destroyed and the next requested at once.
class Ad_InsteManager : public Component {
public:
    std::string Android_Interstitial;
    std::string ios_Interstitial;  ///< carried for the iOS build; not read here
    std::vector<std::string> testDevices;

    /// Creates a new interstitial, attaches the handlers and loads it.
    void RequestInterstitial();
    /// Logs "show interstitial called"; shows it if loaded, else logs "Interstitial is not loaded."
    void ShowInterstitial();
    /// The current interstitial, or nullptr (tests, the screenshot tool).
    ads::InterstitialAd* current() const { return interstitial.get(); }

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const ads::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    void start() override { RequestInterstitial(); }
    void onDestroy() override { interstitial.reset(); }

private:
    void destroyInterstitial();
    std::unique_ptr<ads::InterstitialAd> interstitial;
};

}  // namespace tumble
