#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"
#include "engine/core/signal.h"

namespace tumble::ads {

class MobileAds;

/// An ad's event. Held by pointer so that a handler may destroy the ad that raised it (a
/// closed interstitial is replaced from its own closed handler) while the emission runs.
template <class... Args>
using AdEvent = std::shared_ptr<Signal<Args...>>;
template <class... Args>
AdEvent<Args...> makeAdEvent() {
    return std::make_shared<Signal<Args...>>();
}

/// What the three formats share: one ad unit of the network, loaded with a request, whose
/// answer arrives on the main loop as onAdLoaded or onAdFailedToLoad. Load state:
/// idle -> loading -> loaded or failed; a new load while one runs replaces it (the older
/// answer is dropped). Destroying the object (or destroy()) drops whatever is still on its
/// way: no event reaches a handler after that.
class AdUnit {
public:
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdFormat format() const { return format_; }
    /// A creative is in hand and (for the full-screen formats) not used yet.
    bool isLoaded() const { return creative_.has_value() && !used_ && !destroyed_; }
    bool isLoading() const { return loading_; }
    bool isDestroyed() const { return destroyed_; }
    /// The creative in hand, or nullptr.
    const Creative* creative() const { return creative_ ? &*creative_ : nullptr; }

    Signal<>& onAdLoaded() { return *loaded_; }
    Signal<const AdError&>& onAdFailedToLoad() { return *failedToLoad_; }

    /// Asks the network for an advertisement; returns at once.
    void loadAd(const AdRequest& request);
    /// Releases the creative and whatever the ad shows; events still on their way are
    /// dropped. The object can no longer load or show.
    virtual void destroy();

protected:
    AdUnit(MobileAds& ads, AdFormat format, std::string unitId, AdSize size = {});
    /// Runs `fn` on the main loop at the next drain, unless this ad is gone or destroyed.
    void raiseLater(std::function<void()> fn);
    /// Raises `event` with `args` on the main loop at the next drain, unless this ad is gone
    /// or destroyed by then.
    template <class... Args, class... Values>
    void raise(const AdEvent<Args...>& event, Values... args) {
        raiseLater([event, args...] { event->emit(args...); });
    }
    /// `fn` wrapped to do nothing once this ad is gone or destroyed (for UI callbacks).
    std::function<void()> guarded(std::function<void()> fn);
    /// Reports on the current creative to the network.
    void track(AdTrack what);
    /// A load finished with a creative (after creative_ is set) / without one.
    virtual void loadFinished() {}

    MobileAds& ads_;
    std::optional<Creative> creative_;
    bool used_ = false;

private:
    AdFormat format_;
    std::string unitId_;
    AdSize size_;
    bool loading_ = false;
    bool destroyed_ = false;
    std::uint64_t loadSerial_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    AdEvent<> loaded_ = makeAdEvent<>();
    AdEvent<const AdError&> failedToLoad_ = makeAdEvent<const AdError&>();
};

}  // namespace tumble::ads
