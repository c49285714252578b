/*
 * Requests one banner view at start and shows or hides it on demand. start() checks the
 * connection, RequestBanner builds and loads the view, and markRequested lets the subclass note
 * the request on AdManager.
 */
#include "game/services/banner_format_manager.h"

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_request.h"

namespace tumble {

void BannerFormatManager::start() {
    if (!checkInternet(world())) {
        world().log().info(std::string("No internet to request ") + kind_.word + ".");
        return;
    }
    RequestBanner();
    markRequested();
}

void BannerFormatManager::RequestBanner() {
    if (ads::MobileAds* ads = findMobileAds(world())) {
        bannerView = std::make_unique<ads::BannerView>(*ads, Android_Banner, kind_.size, kind_.position);
        bannerView->loadAd(buildAdRequest(testDevices));
    }
    // Runs without an ad layer too: the "hide" line is then logged although there is no view.
    hide();
}

void BannerFormatManager::show() {
    world().log().info(std::string("show ") + kind_.word + " called");
    if (bannerView) bannerView->show();
}

void BannerFormatManager::hide() {
    world().log().info(std::string("hide ") + kind_.word + " called");
    if (bannerView) bannerView->hide();
}

}  // namespace tumble
