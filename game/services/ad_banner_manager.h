#pragma once
#include "game/services/ad_manager.h"
#include "game/services/banner_format_manager.h"

namespace tumble {

/// The standard banner (320 x 50 dp) at the bottom centre of the screen.
class Ad_BannerManager : public BannerFormatManager {
public:
    Ad_BannerManager() : BannerFormatManager({ads::AdSize::banner(), ads::AdPosition::Bottom, "banner"}) {}
    /// Log "show banner called" / "hide banner called" and show / hide the view if any.
    void ShowBanner() { show(); }
    void HideBanner() { hide(); }

private:
    void markRequested() override {
        if (AdManager::Instance) AdManager::Instance->bannerIsRequested = true;
    }
};

}  // namespace tumble
