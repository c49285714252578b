/*
 * Starts the ad network, brings its answer to the main loop and pauses the world while full-screen
 * ads are up. The pause is counted: the first opening saves the time scale and the last closing
 * restores it, as does the destructor if an ad is still showing.
 */
#include "engine/ads/mobile_ads.h"

#include <algorithm>
#include <cassert>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_screen.h"

namespace tumble::ads {

MobileAds::MobileAds(World& world, std::unique_ptr<AdNetwork> network) : world_(world), network_(std::move(network)) {
    assert(network_ && "MobileAds needs a network (EmbeddedAdNetwork serves without a server)");
}

MobileAds::~MobileAds() {
    network_.reset();  // joins the network's threads while the queue still stands
    if (fullScreenCount_ > 0) world_.time().setTimeScale(pausedTimeScale_);
}

void MobileAds::initialize(std::function<void()> onComplete) {
    std::weak_ptr<const int> alive = life_;
    network_->start([this, alive, onComplete = std::move(onComplete)](std::string error) {
        // The outer callback may run on a network thread, so it only posts; the members are
        // changed in the inner one, during a drain.
        post([this, alive, onComplete, error] {
            if (alive.expired()) return;
            initialized_ = error.empty();
            initError_ = error;
            if (!error.empty()) world_.log().info("ads: the " + network_->describe() + " network did not start: " + error);
            if (onComplete) onComplete();
        });
    });
}

float MobileAds::pixelsPerDp() const {
    const ui::UiScreen* s = ui::findScreen(world_);
    const vec2 size = s ? s->size() : vec2(1080, 1920);
    // A 1080 x 1920 screen gives 1080 / 360 = 3. The floor of 1 pixel keeps the result above zero
    // for an empty screen.
    return std::max(std::min(size.x, size.y), 1.0f) / 360.0f;
}

void MobileAds::fullScreenOpened() {
    // Only the first opening saves the scale; a second would save the 0 set here and leave the
    // game stopped.
    if (fullScreenCount_++ > 0) return;
    pausedTimeScale_ = world_.time().timeScale();
    world_.time().setTimeScale(0);
    fullScreenChanged_.emit(true);
}

void MobileAds::fullScreenClosed() {
    assert(fullScreenCount_ > 0 && "fullScreenClosed without fullScreenOpened");
    if (--fullScreenCount_ > 0) return;
    world_.time().setTimeScale(pausedTimeScale_);
    fullScreenChanged_.emit(false);
}

}  // namespace tumble::ads
