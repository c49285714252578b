#pragma once
#include "engine/ads/ad_unit.h"
#include "engine/core/ref.h"

namespace tumble {
class GameObject;
}

namespace tumble::ads {

/// A banner of a fixed size in dp (AdSize::banner(), AdSize::mediumRectangle()) anchored in
/// the screen's safe area (bottom centre or centre), drawn over the game on its own canvas.
/// It is visible when shown and loaded: show() before the creative arrives shows it on
/// arrival. Each creative counts one impression, the first time it is on screen; a press
/// on it reports a click and raises onAdLeavingApplication.
class BannerView : public AdUnit {
public:
    BannerView(MobileAds& ads, std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void show();
    void hide();
    /// Asked to be on screen (whether or not a creative has come yet).
    bool isShown() const { return shown_; }
    /// On screen now.
    bool isVisible() const;
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    /// The banner's object while it has one ("BannerAd 320x50"), for tests and screenshots.
    GameObject* object() const { return object_.get(); }

    Signal<>& onAdLeavingApplication() { return *leaving_; }
    void destroy() override;

private:
    void loadFinished() override;
    void rebuild();
    void refresh();

    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
    bool impressionCounted_ = false;
    Ref<GameObject> object_;
    AdEvent<> leaving_ = makeAdEvent<>();
};

}  // namespace tumble::ads
