/*
 * Puts a loaded creative on a full-screen view and takes it down again. present() marks the
 * creative used, opens the view and tells MobileAds; dismiss() undoes the screen side, whether
 * reached from the view's close callback, destroy() or the destructor. Interstitial and rewarded
 * ads differ in the callbacks they pass and in what a refused show does.
 */
#include "engine/ads/full_screen_ad.h"

#include "engine/ads/mobile_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace tumble::ads {

FullScreenAd::~FullScreenAd() { dismiss(); }

void FullScreenAd::destroy() {
    dismiss();
    AdUnit::destroy();
}

bool FullScreenAd::present(bool rewarded, std::function<void()> onClick, std::function<void()> onWatched) {
    if (!isLoaded() || ads_.fullScreenAdShowing()) return false;
    used_ = true;
    FullScreenAdView::Setup setup;
    setup.creative = *creative_;
    setup.rewarded = rewarded;
    setup.closeDelay = rewarded ? 1.0f : 2.0f;
    setup.onClick = guarded(std::move(onClick));
    setup.onWatched = guarded(std::move(onWatched));
    setup.onClose = guarded([this] {
        // Only a close from the view raises the event; destroy() and the destructor call dismiss()
        // alone.
        dismiss();
        raise(closed_);
    });
    // Words and controls at phone size: canvas units per dp on the reference canvas.
    const float perDp = 1080.0f / 360.0f;
    view_ = FullScreenAdView::open(ads_.world(), std::move(setup), perDp).refAs<Component>();
    showing_ = true;
    ads_.fullScreenOpened();
    track(AdTrack::Impression);
    raise(opening_);
    return true;
}

void FullScreenAd::dismiss() {
    // showing_ pairs each fullScreenOpened() with one fullScreenClosed(), even when the view's
    // object has already gone.
    if (!showing_) return;
    showing_ = false;
    if (Component* v = view_.get(); v && !v->gameObject().isDestroyed()) v->world().destroy(v->gameObject());
    view_.reset();
    ads_.fullScreenClosed();
}

bool InterstitialAd::show() {
    return present(
        false,
        [this] {
            track(AdTrack::Click);
            raise(leaving_);
        },
        {});
}

bool RewardedAd::show() {
    const bool shown = present(
        true, [this] { track(AdTrack::Click); },
        [this] {
            track(AdTrack::Reward);
            const Reward reward = creative_ ? creative_->reward : Reward{};
            raise(earned_, reward);
        });
    if (!shown) {
        // present() refuses without setting used_, so an ad that is still loaded here was blocked
        // by another one.
        AdError error{AdError::Code::NotReady,
                      isLoaded() ? "another full-screen advertisement is showing" : "the advertisement is not loaded"};
        raise(failedToShow_, error);
    }
    return shown;
}

}  // namespace tumble::ads
