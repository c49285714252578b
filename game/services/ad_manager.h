#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tumble {

class Ad_BannerManager;
class Ad_InsteManager;
class Ad_RectangleManager;
class Ad_RewardedAdManager;

/// The front of the four advertisement formats that the rest of the game calls: the bottom
/// banner and the medium rectangle on the clear panel, the interstitial every second stage
/// end, and the rewarded advertisement behind the locked animal skins. Each call forwards
/// to its format manager when that one is set and alive, and does nothing otherwise. One
/// per scene (`AdManager::Instance`); it does not survive scene loads. Creating it starts
/// the world's ad layer (ads::MobileAds), when there is one.
///
/// While an interstitial or a rewarded advertisement is on screen, adShowing() is true, the
/// game's time stands still and the sound is held paused (installAdLayer wires the ad
/// layer's fullScreenAdChanged() to the world's Audio).
class AdManager : public Component, public Singleton<AdManager> {
public:
    Ref<Ad_BannerManager> bannerManager;
    Ref<Ad_InsteManager> insteManager;
    Ref<Ad_RectangleManager> rectangleManager;
    Ref<Ad_RewardedAdManager> rewardedAdManager;
    /// Set by the banner / rectangle manager once it has requested its ad at start-up.
    bool bannerIsRequested = false;
    bool rectangleIsRequested = false;

    void ShowBanner();
    void HideBanner();
    void ShowRectangle();
    void HideRectangle();
    /// Counts one more stage end (clears and falls alike); every second one shows the
    /// interstitial, or skips it when none is loaded. The count restarts with the game.
    void CheckInterstitial();
    void ShowInterstitial();
    /// Shows the rewarded advertisement if one is loaded. The skin manager hears later, on
    /// the main loop, whether it paid (SkinManager::rewardedAdEarned) or not
    /// (SkinManager::rewardedAdFailed: none loaded, or closed before its end).
    void ShowRewardedAd();
    /// The device reports a network connection (the world's Reachability service).
    static bool CheckInternet();
    /// A full-screen advertisement is on screen now.
    bool adShowing() const;

    /// CheckInterstitial calls so far (diagnostics and tests).
    int interstitialChecks() const { return checks_; }

    void awake() override;

private:
    static constexpr int instInterval = 2;
    int instCounter = 0;
    int checks_ = 0;
};

/// Whether `world`'s Reachability service reports a connection (false without one).
bool checkInternet(const World& world);

}  // namespace tumble
