#pragma once
#include "engine/ads/ad_unit.h"
#include "engine/ads/full_screen_ad_view.h"

namespace tumble::ads {

/// What interstitials and rewarded advertisements share: a creative shown once on a
/// FullScreenAdView. While it is up the game's time stands still (MobileAds). Its events
/// (opening, closed...) are raised on the main loop at the next drain, like the network's.
class FullScreenAd : public AdUnit {
public:
    ~FullScreenAd() override;
    /// The screen is up.
    bool isShowing() const { return showing_; }
    /// The screen while it is up, or nullptr.
    FullScreenAdView* view() const { return static_cast<FullScreenAdView*>(view_.get()); }

    Signal<>& onAdOpening() { return *opening_; }
    Signal<>& onAdClosed() { return *closed_; }
    /// Takes the screen down; what is showing closes without its closed event.
    void destroy() override;

protected:
    FullScreenAd(MobileAds& ads, AdFormat format, std::string unitId) : AdUnit(ads, format, std::move(unitId)) {}
    /// Puts the loaded creative on screen; false when none is loaded.
    bool present(bool rewarded, std::function<void()> onClick, std::function<void()> onWatched);
    void dismiss();

private:
    Ref<Component> view_;
    bool showing_ = false;
    AdEvent<> opening_ = makeAdEvent<>();
    AdEvent<> closed_ = makeAdEvent<>();
};

/// A full-screen advertisement shown between stages, with a close control after a short
/// delay. Shown once: after it closes, load a new one. A press on the creative reports a
/// click and raises onAdLeavingApplication.
class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(MobileAds& ads, std::string unitId) : FullScreenAd(ads, AdFormat::Interstitial, std::move(unitId)) {}
    /// Shows it if loaded (see isLoaded); returns whether it did.
    bool show();
    Signal<>& onAdLeavingApplication() { return *leaving_; }

private:
    AdEvent<> leaving_ = makeAdEvent<>();
};

/// A full-screen advertisement the player chooses to watch: it pays its reward
/// (onUserEarnedReward) only when its countdown has run to the end; closing earlier pays
/// nothing. Shown once: after it closes, load a new one.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd(MobileAds& ads, std::string unitId) : FullScreenAd(ads, AdFormat::Rewarded, std::move(unitId)) {}
    /// Shows it if loaded; otherwise (or when another full-screen ad is up) raises
    /// onAdFailedToShow. Returns whether it showed.
    bool show();
    Signal<const AdError&>& onAdFailedToShow() { return *failedToShow_; }
    Signal<const Reward&>& onUserEarnedReward() { return *earned_; }

private:
    AdEvent<const AdError&> failedToShow_ = makeAdEvent<const AdError&>();
    AdEvent<const Reward&> earned_ = makeAdEvent<const Reward&>();
};

}  // namespace tumble::ads
