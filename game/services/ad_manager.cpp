#include "game/services/ad_manager.h"

#include <string>

#include "engine/platform/log.h"
#include "game/skins/skin_manager.h"

namespace tumble {

void AdManager::ShowBanner() {
    world().log().info("show banner called");
    bannerShown_ = true;
}

void AdManager::HideBanner() {
    world().log().info("hide banner called");
    bannerShown_ = false;
}

void AdManager::ShowRectangle() {
    world().log().info("show rectangle called");
    rectangleShown_ = true;
}

void AdManager::HideRectangle() {
    world().log().info("hide rectangle called");
    rectangleShown_ = false;
}

void AdManager::CheckInterstitial() {
    ++checks_;
    ++instCounter;
    world().log().info("CheckInterstitial " + std::to_string(instCounter));
    if (instCounter >= instInterval) {
        instCounter = 0;
        world().log().info("interstitial skipped: no advertising network");
    }
}

void AdManager::ShowRewardedAd() {
    world().log().info("show rewarded ad called");
    if (SkinManager* skins = SkinManager::Instance.get()) skins->rewardedAdFailed("No video available right now");
}

}  // namespace tumble
