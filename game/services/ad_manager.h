#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tumble {

/// The front of the advertising formats the stage flow shows: the bottom banner, the
/// medium rectangle on the clear panel, and the interstitial every second stage end.
/// Until an advertising network is wired in it shows nothing: it logs each request and
/// keeps the interstitial cadence, so the flow around it runs as it will with real ads.
/// One per scene (`AdManager::Instance`).
class AdManager : public Component, public Singleton<AdManager> {
public:
    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    /// Counts one more stage end; every second one is an interstitial's turn.
    void CheckInterstitial();
    /// Shows a rewarded ad; the skin manager hears whether it paid (rewardedAdEarned) or
    /// not (rewardedAdFailed). With no advertising network none can be shown.
    void ShowRewardedAd();

    bool bannerShown() const { return bannerShown_; }
    bool rectangleShown() const { return rectangleShown_; }
    int interstitialChecks() const { return checks_; }

    void awake() override { claimInstance(*this); }

private:
    static constexpr int instInterval = 2;
    int instCounter = 0;
    int checks_ = 0;
    bool bannerShown_ = false;
    bool rectangleShown_ = false;
};

}  // namespace tumble
