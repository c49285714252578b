#pragma once
#include <functional>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tumble {
class World;
}

namespace tumble::ads {

/// The screen of an interstitial or a rewarded advertisement: a dark backdrop that takes
/// every press, the creative in the middle, and a close control in the top-right corner.
/// It runs on unscaled time, since the game's clock stands still under it.
///   interstitial: the close control appears after `closeDelay` seconds;
///   rewarded: a countdown of the creative's watchSeconds; when it reaches zero `onWatched`
///   runs (once) and the caption says the reward is earned. The close control shows after
///   `closeDelay` too, and closing before the end forfeits the reward.
/// The object is named "AdFullScreen"; its close button is "AdFullScreen/Close".
class FullScreenAdView : public Component {
public:
    struct Setup {
        Creative creative;
        bool rewarded = false;
        float closeDelay = 2;
        std::function<void()> onClose;    ///< the close control was pressed
        std::function<void()> onClick;    ///< the creative was pressed
        std::function<void()> onWatched;  ///< rewarded: watched to the end
    };
    /// Builds the screen on a new top-level canvas drawn over everything else.
    static FullScreenAdView& open(World& world, Setup setup, float dpUnits);

    float elapsed() const { return elapsed_; }
    bool watched() const { return watched_; }
    bool closeShown() const;
    void update() override;

private:
    void refresh();

    Setup setup_;
    float elapsed_ = 0;
    bool watched_ = false;
    Ref<GameObject> close_;
    Ref<Component> caption_;  // ui::Text, rewarded only
    int shownSeconds_ = -1;
};

}  // namespace tumble::ads
