#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/main_thread_queue.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"

namespace tumble {
class World;
}

namespace tumble::ads {

/// The advertising layer of one world: the network, the queue that brings its answers to
/// the main loop, and the state every format shares. Register it as a world service; the
/// ad objects (BannerView, InterstitialAd, RewardedAd) take it in their constructor.
///
/// Threading: networks answer on their own threads and post to the queue; the queue is
/// drained at the start of each frame (pollInput), so every ad event (loaded, failed,
/// opening, closed, reward...) reaches the game on the main loop at that one point, and
/// no frame ever waits on the network.
///
/// While a full-screen advertisement (interstitial or rewarded) is up, the world's time
/// scale is 0 (the game's clock stands still, unscaled time runs on) and
/// fullScreenAdShowing() is true. Sound and anything else that must keep quiet during an
/// ad reads that, or listens to fullScreenAdChanged(), which fires with true when the
/// first full-screen ad opens and with false when the last one closes.
class MobileAds : public Service {
public:
    MobileAds(World& world, std::unique_ptr<AdNetwork> network);
    ~MobileAds() override;
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    /// Starts the network. `onComplete` (may be empty) runs on the main loop once the
    /// network has answered; loads need not wait for it.
    void initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    /// Why the network could not start (empty when it did, or has not answered yet).
    const std::string& initializationError() const { return initError_; }

    AdNetwork& network() const { return *network_; }
    World& world() const { return world_; }

    /// Runs `fn` on the main loop at the next drain; callable from any thread.
    void post(std::function<void()> fn) { queue_.post(std::move(fn)); }
    /// Delivers what the networks have posted. The world calls it at the start of a frame.
    size_t deliver() { return queue_.drain(); }
    void pollInput() override { deliver(); }

    bool fullScreenAdShowing() const { return fullScreenCount_ > 0; }
    Signal<bool>& fullScreenAdChanged() { return fullScreenChanged_; }

    /// Screen pixels per dp: the shorter side of the screen is 360 dp, as on a typical
    /// phone held upright.
    float pixelsPerDp() const;

    /// For the full-screen formats: one opened / closed. Pairs must match.
    void fullScreenOpened();
    void fullScreenClosed();

private:
    World& world_;
    MainThreadQueue queue_;               // before the network: its threads post here
    std::unique_ptr<AdNetwork> network_;  // destroyed first, stopping its threads
    bool initialized_ = false;
    std::string initError_;
    int fullScreenCount_ = 0;
    float pausedTimeScale_ = 1;
    Signal<bool> fullScreenChanged_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace tumble::ads
