#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/core/component.h"

namespace tumble {

/// The rewarded advertisement behind the locked animal skins: one is loading or loaded at
/// all times. A failed load is retried 10 s later, a closed one replaced at once. The
/// earned reward is passed to SkinManager::rewardedAdEarned(), the only route from an
/// advertisement to a reward (it credits what the skin manager recorded as pending: for an
/// animal skin, unlockAnimalSkinRewardAdComplete()). An ad that cannot be shown, or is closed
/// before its end, is reported as SkinManager::rewardedAdFailed(why), which credits nothing.
class Ad_RewardedAdManager : public Component {
public:
    std::string Android_Reward;
    std::string ios_Reward;  ///< carried for the iOS build; not read here
    std::vector<std::string> testDevices;

    /// Creates a new rewarded advertisement, attaches the handlers and loads it.
    void RequestRewardedAd();
    /// Logs "show RewardAd called"; shows it if loaded, else logs "RewardAd is not loaded."
    void ShowRewardedAd();
    ads::RewardedAd* current() const { return rewardedAd.get(); }

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const ads::AdError& error);
    void HandleUserEarnedReward(const ads::Reward& reward);
    void HandleRewardedAdClosed();

    void start() override { RequestRewardedAd(); }
    void onDestroy() override { rewardedAd.reset(); }

private:
    void tellSkinsNothingPaid(std::string_view why);
    std::unique_ptr<ads::RewardedAd> rewardedAd;
    bool earned = false;  // the ad on screen has paid
};

}  // namespace tumble
