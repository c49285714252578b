/*
 * Shows a loaded creative as a banner on its own canvas. rebuild() makes a hidden object tree for
 * the current creative, and refresh() brings it in line with shown_ and creative_, so show(),
 * hide() and a finished load all end there. Showing and loading may come in either order, since
 * the second finds the state the first left. The object belongs to the world and can vanish with a
 * scene, so object_ is tested before use.
 */
#include "engine/ads/banner_view.h"

#include <string>

#include "engine/ads/ad_card.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace tumble::ads {

namespace {

constexpr int kSortOrder = 9000;  // over the game's canvases, under a full-screen ad

/// Keeps a rect at a size in dp as the screen and the canvas scale change.
class DpSize : public ui::LayoutController {
public:
    DpSize(MobileAds& ads, AdSize size) : ads_(ads), size_(size) {}
    void layoutSelf() override {
        ui::RectTransform& rt = ui::rectOf(gameObject());
        const ui::Canvas* canvas = rt.canvas();
        // Screen pixels per dp over screen pixels per canvas unit: at 3 pixels per dp and a scale
        // factor of 1.5, a 320x50 banner is 640x100 units.
        const float perDp = ads_.pixelsPerDp() / (canvas ? canvas->scaleFactor() : 1.0f);
        rt.setSizeDelta(vec2(size_.width, size_.height) * perDp);
    }

private:
    MobileAds& ads_;
    AdSize size_;
};

}  // namespace

BannerView::BannerView(MobileAds& ads, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(ads, AdFormat::Banner, std::move(unitId), size), size_(size), position_(position) {}

BannerView::~BannerView() {
    if (GameObject* o = object_.get()) o->world().destroy(*o);
}

bool BannerView::isVisible() const {
    GameObject* o = object_.get();
    return o && o->activeSelf() && !o->isDestroyed();
}

void BannerView::show() {
    if (isDestroyed()) return;
    shown_ = true;
    refresh();
}

void BannerView::hide() {
    shown_ = false;
    refresh();
}

void BannerView::destroy() {
    // Goes first so that creative_ is empty and a later refresh() cannot rebuild the banner.
    AdUnit::destroy();
    shown_ = false;
    if (GameObject* o = object_.get()) o->world().destroy(*o);
    object_.reset();
}

void BannerView::loadFinished() {
    if (!creative_) return;
    impressionCounted_ = false;
    rebuild();
    refresh();
}

void BannerView::rebuild() {
    World& world = ads_.world();
    if (GameObject* old = object_.get()) world.destroy(*old);
    ui::Canvas& canvas =
        ui::createCanvas(world, "BannerAd " + std::to_string(size_.width) + "x" + std::to_string(size_.height));
    canvas.setSortOrder(kSortOrder);
    GameObject& root = canvas.gameObject();
    GameObject& area = ui::addUiChild(root, "SafeArea");
    ui::rectOf(area).stretch();
    area.addComponent<ui::SafeArea>();
    GameObject& slot = ui::addUiChild(area, "Slot");
    const vec2 anchor = position_ == AdPosition::Bottom ? vec2(0.5f, 0) : vec2(0.5f, 0.5f);
    // Only a starting size; DpSize replaces it at layout.
    ui::rectOf(slot).place(anchor, vec2(size_.width, size_.height) * 3.0f);
    slot.addComponent<DpSize>(ads_, size_);
    // Words scale with the banner: canvas units per dp, from the reference canvas.
    const float perDp = ads_.pixelsPerDp() / canvas.scaleFactor();
    buildAdCard(slot, *creative_, perDp, position_ == AdPosition::Bottom, guarded([this] {
                    track(AdTrack::Click);
                    // The event is deferred, so a handler that destroys the banner does not do so
                    // inside the card's own press callback.
                    raise(leaving_);
                }));
    // Hidden until the caller runs refresh(), which decides visibility and counts the impression.
    root.setActive(false);
    object_ = root.ref();
}

void BannerView::refresh() {
    if (!object_ && creative_ && shown_) rebuild();  // a scene load took the old one
    GameObject* o = object_.get();
    if (!o) return;
    const bool visible = shown_ && creative_;
    o->setActive(visible);
    // The flag survives hide() and a rebuild after a scene load, so neither counts the same
    // creative twice.
    if (visible && !impressionCounted_) {
        impressionCounted_ = true;
        track(AdTrack::Impression);
    }
}

}  // namespace tumble::ads
