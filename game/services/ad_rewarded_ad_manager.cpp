/*
 * Keeps a rewarded ad at hand and tells the skin manager how a showing ended. ShowRewardedAd
 * clears `earned`, the reward handler sets it, and the close handler reads it to tell a paid view
 * from one broken off before requesting the next ad. Reports go through SkinManager::Instance and
 * are dropped when there is none.
 */
#include "game/services/ad_rewarded_ad_manager.h"

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/services/ad_request.h"
#include "game/skins/skin_manager.h"

namespace tumble {

void Ad_RewardedAdManager::RequestRewardedAd() {
    ads::MobileAds* ads = findMobileAds(world());
    if (!ads) return;
    // The old one is dropped with the reference; whatever it still had on its way is too.
    rewardedAd = std::make_unique<ads::RewardedAd>(*ads, Android_Reward);
    // Attached before loadAd, so that no event of the load can come before its handler is there.
    rewardedAd->onAdLoaded().connect([this] { HandleRewardedAdLoaded(); });
    rewardedAd->onAdFailedToLoad().connect([this](const ads::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    rewardedAd->onAdOpening().connect([this] { HandleRewardedAdOpening(); });
    rewardedAd->onAdFailedToShow().connect([this](const ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    rewardedAd->onUserEarnedReward().connect([this](const ads::Reward& r) { HandleUserEarnedReward(r); });
    rewardedAd->onAdClosed().connect([this] { HandleRewardedAdClosed(); });
    rewardedAd->loadAd(buildAdRequest(testDevices));
}

void Ad_RewardedAdManager::ShowRewardedAd() {
    world().log().info("show RewardAd called");
    if (rewardedAd && rewardedAd->isLoaded()) {
        // Cleared before show(), so that a reward from an earlier ad cannot count for this one.
        earned = false;
        rewardedAd->show();
    } else {
        world().log().info("RewardAd is not loaded.");
        // With nothing shown, neither the reward nor the close handler will run for this call, so
        // the refusal has to be reported here.
        tellSkinsNothingPaid("No video available right now");
    }
}

void Ad_RewardedAdManager::tellSkinsNothingPaid(std::string_view why) {
    if (SkinManager* skins = SkinManager::Instance.get()) skins->rewardedAdFailed(why);
}

void Ad_RewardedAdManager::HandleRewardedAdLoaded() {}

void Ad_RewardedAdManager::HandleRewardedAdFailedToLoad(const ads::AdError&) {
    // The skin manager is not told, since a failed load is not a failed showing; a player who asks
    // during the 10 s wait gets the answer from ShowRewardedAd.
    invoke("RequestRewardedAd", [this] { RequestRewardedAd(); }, 10);
}

void Ad_RewardedAdManager::HandleRewardedAdOpening() {}

void Ad_RewardedAdManager::HandleRewardedAdFailedToShow(const ads::AdError&) {
    tellSkinsNothingPaid("No video available right now");
}

void Ad_RewardedAdManager::HandleUserEarnedReward(const ads::Reward&) {
    earned = true;
    // The skin manager credits the reward it recorded as pending (an animal skin's ad count
    // through unlockAnimalSkinRewardAdComplete, or an offer, a panel, a free draw).
    if (SkinManager* skins = SkinManager::Instance.get()) skins->rewardedAdEarned();
}

void Ad_RewardedAdManager::HandleRewardedAdClosed() {
    // This relies on the reward event coming before the close event. Reward then close finds
    // `earned` true and reports nothing more; a close alone reports "Video closed early".
    if (!earned) tellSkinsNothingPaid("Video closed early");
    earned = false;
    RequestRewardedAd();
}

}  // namespace tumble
