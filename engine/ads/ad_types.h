#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image.h"

namespace tumble::ads {

/// What kind of advertisement a unit serves.
enum class AdFormat { Banner, Interstitial, Rewarded };

/// "banner", "interstitial", "rewarded": the names the networks speak.
const char* formatName(AdFormat f);

/// A banner's size in density-independent pixels (dp): 160 dp to the inch, so 360 dp is
/// the width of a typical phone. The layer scales dp to the screen (see MobileAds).
struct AdSize {
    int width = 0;
    int height = 0;
    static constexpr AdSize banner() { return {320, 50}; }
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

/// Where a banner view sits on the screen (inside its safe area).
enum class AdPosition { Bottom, Center };

/// What every load sends along: the devices that must only ever get test ads. Built fresh
/// for each load.
struct AdRequest {
    std::vector<std::string> testDevices;
    AdRequest& addTestDevice(std::string id) {
        testDevices.push_back(std::move(id));
        return *this;
    }
};

/// Why a load or a show failed.
struct AdError {
    enum class Code { NoFill, Network, Server, InvalidResponse, NotReady };
    Code code = Code::Network;
    std::string message;
};

/// What a rewarded advertisement pays when watched to the end.
struct Reward {
    std::string type = "reward";
    double amount = 1;
};

/// One advertisement as the network served it: either drawn by the layer from its words
/// and colours (house ads), or a picture with the same words for the close-up.
struct Creative {
    std::string id;                ///< the network's id, sent back with impressions, clicks, rewards
    std::string headline;
    std::string body;
    std::string callToAction = "Open";
    Color background = Color(1, 1, 1);
    Color accent = Color(0.2f, 0.4f, 0.9f);
    std::optional<Image> picture;  ///< drawn over the whole card when present
    float watchSeconds = 5;        ///< rewarded: how long it must be watched to pay
    Reward reward;
};

}  // namespace tumble::ads
