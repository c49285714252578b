/*
 * Builds the object tree of a full-screen ad, then drives it by elapsed time. open() creates the
 * tree, stores the Setup in the view and ends with a first refresh(). From then on update() adds
 * unscaled time and calls refresh(), which reveals the close control and, for a rewarded ad,
 * counts down and reports completion. Pressing close only runs onClose; the view does not take its
 * own tree down.
 */
#include "engine/ads/full_screen_ad_view.h"

#include <cmath>

#include "engine/ads/ad_card.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace tumble::ads {

namespace {
constexpr int kSortOrder = 10000;  // over every canvas of the game
}

FullScreenAdView& FullScreenAdView::open(World& world, Setup setup, float u) {
    ui::Canvas& canvas = ui::createCanvas(world, "AdFullScreen");
    canvas.setSortOrder(kSortOrder);
    GameObject& root = canvas.gameObject();
    // The ad that opened it takes it down; a scene load in between must not.
    world.dontDestroyOnLoad(root);
    GameObject& backdrop = ui::addUiChild(root, "Backdrop");
    ui::rectOf(backdrop).stretch();
    backdrop.addComponent<ui::Image>().setColor(Color(0.05f, 0.05f, 0.1f, 0.92f));

    GameObject& area = ui::addUiChild(root, "SafeArea");
    ui::rectOf(area).stretch();
    area.addComponent<ui::SafeArea>();

    GameObject& slot = ui::addUiChild(area, "Creative");
    ui::rectOf(slot).place({0.5f, 0.5f}, {320 * u, 420 * u});
    buildAdCard(slot, setup.creative, u, false, setup.onClick);

    FullScreenAdView& view = root.addComponent<FullScreenAdView>();
    // An interstitial gets no caption: caption_ stays empty, and refresh() returns before it would
    // use it.
    if (setup.rewarded) {
        GameObject& cap = ui::addUiChild(area, "Countdown");
        ui::rectOf(cap).place({0.5f, 1}, {300 * u, 40 * u}, {0, -16 * u});
        ui::Text& text = cap.addComponent<ui::Text>();
        text.setFontSize(20 * u);
        text.setColor(Color(1, 1, 1));
        text.setRaycastTarget(false);
        view.caption_ = text.refAs<Component>();
    }

    GameObject& close = ui::addUiChild(area, "Close");
    ui::rectOf(close).place({1, 1}, {44 * u, 44 * u}, {-12 * u, -12 * u});
    ui::Image& disc = close.addComponent<ui::Image>(ui::circleSprite(32));
    disc.setColor(Color(1, 1, 1, 0.9f));
    ui::Button& button = close.addComponent<ui::Button>();
    button.setTargetGraphic(&disc);
    GameObject& cross = ui::addUiChild(close, "Label");
    ui::rectOf(cross).stretch();
    ui::Text& x = cross.addComponent<ui::Text>("X");
    x.setFontSize(22 * u);
    x.setColor(Color(0.1f, 0.1f, 0.15f));
    x.setRaycastTarget(false);
    close.setActive(false);
    view.close_ = close.ref();

    // Moved only now, because the card and the rewarded check above still read setup, yet before
    // refresh(), which reads setup_.
    view.setup_ = std::move(setup);
    Ref<Component> self = view.refAs<Component>();
    button.onClick()
        .subscribe([self] {
            auto* v = static_cast<FullScreenAdView*>(self.get());
            if (v && v->setup_.onClose) v->setup_.onClose();
        })
        .addTo(button);
    // With a closeDelay of 0 the close control shows at once, and a rewarded creative with 0
    // watchSeconds runs onWatched right here, before open() has returned.
    view.refresh();
    return view;
}

bool FullScreenAdView::closeShown() const {
    GameObject* c = close_.get();
    return c && c->activeSelf();
}

void FullScreenAdView::update() {
    elapsed_ += world().time().unscaledDeltaTime();
    refresh();
}

void FullScreenAdView::refresh() {
    if (GameObject* c = close_.get(); c && !c->activeSelf() && elapsed_ >= setup_.closeDelay) c->setActive(true);
    if (!setup_.rewarded) return;
    const float left = setup_.creative.watchSeconds - elapsed_;
    // watched_ is set before the callback, so onWatched runs once however many refreshes follow.
    if (!watched_ && left <= 0) {
        watched_ = true;
        if (setup_.onWatched) setup_.onWatched();
    }
    // Rounds up, so 0 is reached only at the end: with 5 watchSeconds, 4.2 s elapsed leaves 0.8
    // and shows 1.
    const int seconds = watched_ ? 0 : static_cast<int>(std::ceil(left));
    // The text is rebuilt only when the whole second changes; shownSeconds_ starts at -1, so the
    // first refresh writes it.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (auto* text = static_cast<ui::Text*>(caption_.get()))
        text->setText(watched_ ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s");
}

}  // namespace tumble::ads
