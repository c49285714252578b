#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/banner_view.h"
#include "engine/core/component.h"

namespace tumble {

/// What the bottom banner's and the medium rectangle's managers share: at start, when the
/// device reports a connection, one banner view is created, loaded and hidden at once, to
/// wait for the clear panel; without a connection nothing is requested until the game
/// restarts. The view is never destroyed or reloaded by the game.
class BannerFormatManager : public Component {
public:
    std::string Android_Banner;  ///< the ad unit passed to the ad layer
    std::string ios_Banner;      ///< carried for the iOS build; not read here
    std::vector<std::string> testDevices;
    /// None until requested.
    std::unique_ptr<ads::BannerView> bannerView;

    /// Creates the banner view, loads it and hides it.
    void RequestBanner();
    void start() override;
    void onDestroy() override { bannerView.reset(); }

protected:
    struct Kind {
        ads::AdSize size;
        ads::AdPosition position;
        const char* word;  ///< "banner" or "rectangle", for the log lines
    };
    explicit BannerFormatManager(Kind kind) : kind_(kind) {}
    void show();
    void hide();
    virtual void markRequested() = 0;

private:
    Kind kind_;
};

}  // namespace tumble
