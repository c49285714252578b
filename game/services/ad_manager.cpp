/*
 * Passes the game's ad calls on to the format managers, whose references may be empty, and counts
 * stage ends to decide when an interstitial is due. Connection and full-screen state are looked up
 * in the world's services at each call, so a world without those services gets false as the
 * answer.
 */
#include "game/services/ad_manager.h"

#include <string>

#include "engine/ads/mobile_ads.h"
#include "engine/platform/log.h"
#include "engine/platform/reachability.h"
#include "game/services/ad_banner_manager.h"
#include "game/services/ad_inste_manager.h"
#include "game/services/ad_rectangle_manager.h"
#include "game/services/ad_request.h"
#include "game/services/ad_rewarded_ad_manager.h"

namespace tumble {

void AdManager::awake() {
    claimInstance(*this);
    // Either way the layer is started; loads do not wait for it.
    if (ads::MobileAds* ads = findMobileAds(world()); ads && !ads->initialized()) ads->initialize([] {});
}

void AdManager::ShowBanner() {
    if (Ad_BannerManager* m = bannerManager.get()) m->ShowBanner();
}

void AdManager::HideBanner() {
    if (Ad_BannerManager* m = bannerManager.get()) m->HideBanner();
}

void AdManager::ShowRectangle() {
    if (Ad_RectangleManager* m = rectangleManager.get()) m->ShowRectangle();
}

void AdManager::HideRectangle() {
    if (Ad_RectangleManager* m = rectangleManager.get()) m->HideRectangle();
}

void AdManager::CheckInterstitial() {
    ++checks_;
    ++instCounter;
    world().log().info("CheckInterstitial " + std::to_string(instCounter));
    // With an interval of 2, the first call leaves instCounter at 1 and shows nothing; the second
    // reaches 2, sets it back to 0 and asks for the ad. The reset does not depend on the ad
    // appearing, so a turn with none loaded is used up and the next try comes two calls later.
    // checks_ is not reset.
    if (instCounter >= instInterval) {
        instCounter = 0;
        ShowInterstitial();
    }
}

void AdManager::ShowInterstitial() {
    if (Ad_InsteManager* m = insteManager.get()) m->ShowInterstitial();
}

void AdManager::ShowRewardedAd() {
    if (Ad_RewardedAdManager* m = rewardedAdManager.get()) m->ShowRewardedAd();
}

bool AdManager::CheckInternet() {
    // A static call has no world of its own, so it borrows the instance's; without an instance the
    // answer is false.
    AdManager* self = Instance.get();
    return self && checkInternet(self->world());
}

bool AdManager::adShowing() const {
    const ads::MobileAds* ads = findMobileAds(world());
    return ads && ads->fullScreenAdShowing();
}

bool checkInternet(const World& world) {
    Reachability* r = world.service<Reachability>();
    return r && r->isReachable();
}

}  // namespace tumble
