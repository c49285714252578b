/*
 * Carries one ad from request to answer across threads. loadAd() hands the fetch to the network,
 * whose callback only posts to the main loop; there the answer is matched to the newest load,
 * stored and announced. Each deferred callback holds a weak reference to life_ and tests it before
 * touching the ad, which may be gone by then.
 */
#include "engine/ads/ad_unit.h"

#include "engine/ads/mobile_ads.h"

namespace tumble::ads {

AdUnit::AdUnit(MobileAds& ads, AdFormat format, std::string unitId, AdSize size)
    : ads_(ads), format_(format), unitId_(std::move(unitId)), size_(size) {}

AdUnit::~AdUnit() = default;

void AdUnit::raiseLater(std::function<void()> fn) {
    std::weak_ptr<const int> alive = life_;
    ads_.post([this, alive, fn = std::move(fn)] {
        if (!alive.expired() && !destroyed_) fn();
    });
}

std::function<void()> AdUnit::guarded(std::function<void()> fn) {
    std::weak_ptr<const int> alive = life_;
    return [this, alive, fn = std::move(fn)] {
        if (!alive.expired() && !destroyed_) fn();
    };
}

void AdUnit::loadAd(const AdRequest& request) {
    if (destroyed_) return;
    // If load 1 is still out when load 2 starts, loadSerial_ is 2, so answer 1 is dropped and
    // loading_ stays true until answer 2.
    const std::uint64_t serial = ++loadSerial_;
    loading_ = true;
    AdFetch fetch{format_, unitId_, size_, request};
    // The answer comes on a network thread: it only posts, and the rest runs on the main loop.
    std::weak_ptr<const int> alive = life_;
    // The network thread must not reach ads_ through this, which may be gone by then; the
    // MobileAds itself has to outlive the fetch.
    MobileAds* ads = &ads_;
    ads_.network().fetch(std::move(fetch), [this, alive, ads, serial](AdFetchResult result) {
        ads->post([this, alive, serial, result = std::move(result)]() mutable {
            if (alive.expired() || destroyed_ || serial != loadSerial_) return;
            loading_ = false;
            // Copies: a handler may destroy this ad while the event runs.
            auto loaded = loaded_;
            auto failed = failedToLoad_;
            if (result.creative) {
                creative_ = std::move(result.creative);
                used_ = false;
                // Runs before the event, so that handlers find the subclass already up to date.
                loadFinished();
                loaded->emit();
            } else {
                loadFinished();
                failed->emit(result.error);
            }
        });
    });
}

void AdUnit::destroy() {
    destroyed_ = true;
    loading_ = false;
    creative_.reset();
}

void AdUnit::track(AdTrack what) {
    if (creative_) ads_.network().track(what, creative_->id);
}

}  // namespace tumble::ads
