/*
 * Feeds hand-made pointer events to a PointerDispatcher and checks which button is pressed, tinted
 * or clicked, and when a press turns into a scroll. Clicks are counted by subscribers, so a test
 * can tell a press from a completed click. The screen is 1080 x 1920, which makes one pixel one
 * canvas unit, so event positions can be read directly against the layout. Moves and releases
 * carry the place of the original press, as one gesture would.
 */
#include <gtest/gtest.h>

#include "engine/rx/rx.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// Two buttons side by side: "restart" at x 100..300, "skins" at x 400..600, y 100..300.
class UiPointer : public test::UiFixture {
protected:
    UiPointer() : dispatcher(tw.world) {
        restart = &button("Restart", {100, 100});
        skins = &button("Skins", {400, 100});
        // The handlers write to counters in the fixture, which can still be read after a button
        // has been destroyed.
        restart->onClick().subscribe([this] { ++restartClicks; });
        skins->onClick().subscribe([this] { ++skinClicks; });
    }
    // The Image is added before the Button, and no target graphic is set by hand; the tint tests
    // rely on the button having one.
    Button& button(const char* name, vec2 at) {
        Image& img = image(root(), name, {0, 0}, {200, 200}, at);
        return img.gameObject().addComponent<Button>();
    }
    void tap(vec2 p) {
        dispatcher.pointerDown(at(p));
        dispatcher.pointerUp(at(p));
    }

    PointerDispatcher dispatcher;
    Button* restart;
    Button* skins;
    int restartClicks = 0, skinClicks = 0;
};

TEST_F(UiPointer, APressAndReleaseOnTheSameButtonClicksIt) {
    EXPECT_TRUE(dispatcher.pointerDown(at({150, 150})));
    EXPECT_EQ(restartClicks, 0) << "nothing before the release";
    // The release is a little way from the press but still on the same button, so it must count as
    // a click.
    dispatcher.pointerUp(at({160, 170}, {150, 150}));
    EXPECT_EQ(restartClicks, 1);
    EXPECT_EQ(skinClicks, 0);
}

TEST_F(UiPointer, APressOnOneButtonReleasedOnAnotherOrOnNothingClicksNeither) {
    dispatcher.pointerDown(at({150, 150}));
    dispatcher.pointerMove(at({450, 150}, {150, 150}));
    dispatcher.pointerUp(at({450, 150}, {150, 150}));
    dispatcher.pointerDown(at({150, 150}));
    // x 350 is in the gap between the buttons, which end at 300 and begin at 400.
    dispatcher.pointerUp(at({350, 150}, {150, 150}));
    EXPECT_EQ(restartClicks, 0);
    EXPECT_EQ(skinClicks, 0);
}

TEST_F(UiPointer, ALabelOnTheButtonPassesThePressToIt) {
    GameObject& label = addUiChild(restart->gameObject(), "Label");
    rectOf(label).stretch();
    // As a raycast target the text covers the button's image and takes the hit itself, so the
    // click has to travel up to the parent to be counted.
    label.addComponent<Text>("Restart").setRaycastTarget(true);
    tap({200, 200});
    EXPECT_EQ(restartClicks, 1);
}

TEST_F(UiPointer, ThePressedButtonIsTintedUntilTheRelease) {
    Graphic* g = restart->targetGraphic();
    ASSERT_NE(g, nullptr);
    dispatcher.pointerDown(at({150, 150}));
    EXPECT_TRUE(restart->isPressed());
    // Gives the tint ten steps to settle before it is compared exactly with the pressed colour.
    tw.step(10);
    EXPECT_EQ(g->tint(), restart->colors().pressed);
    dispatcher.pointerUp(at({150, 150}));
    tw.step(10);
    EXPECT_FALSE(restart->isPressed());
    EXPECT_EQ(g->tint(), restart->colors().normal);
}

TEST_F(UiPointer, ANonInteractableButtonOrGroupGetsNoClickAndShowsDisabled) {
    restart->setInteractable(false);
    tap({150, 150});
    EXPECT_EQ(restartClicks, 0);
    tw.step(10);
    EXPECT_EQ(restart->targetGraphic()->tint(), restart->colors().disabled);

    // This button stays interactable itself and is blocked only by the group on its object, so
    // switching the group back on is enough for the next tap to click.
    CanvasGroup& g = skins->gameObject().addComponent<CanvasGroup>();
    g.setInteractable(false);
    // A blocked button still reports the press as taken, so the tap does not fall through to
    // whatever lies behind the UI.
    EXPECT_TRUE(dispatcher.pointerDown(at({450, 150}))) << "the hit is still taken";
    dispatcher.pointerUp(at({450, 150}));
    EXPECT_EQ(skinClicks, 0);
    g.setInteractable(true);
    tap({450, 150});
    EXPECT_EQ(skinClicks, 1);
}

TEST_F(UiPointer, ACancelledPressReleasesTheButtonWithoutAClick) {
    dispatcher.pointerDown(at({150, 150}));
    dispatcher.cancel();
    EXPECT_FALSE(restart->isPressed());
    EXPECT_FALSE(dispatcher.isPressed());
    dispatcher.pointerUp(at({150, 150}));
    EXPECT_EQ(restartClicks, 0) << "a release after the cancel belongs to no press";
}

TEST_F(UiPointer, APressOnNothingIsLeftForTheWorldBelow) {
    // The point is clear of both buttons. The false result tells the caller that the UI did not
    // take the press.
    EXPECT_FALSE(dispatcher.pointerDown(at({900, 1500})));
    EXPECT_FALSE(dispatcher.isPressed());
}

TEST_F(UiPointer, AButtonDestroyedDuringItsPressGetsNothingMore) {
    dispatcher.pointerDown(at({150, 150}));
    tw.world.destroy(restart->gameObject());
    // Steps the world between the destruction and the release, so the dispatcher has to cope with
    // a pressed object that is gone. The restart pointer must not be used from here on.
    tw.step();
    dispatcher.pointerUp(at({150, 150}));
    EXPECT_EQ(restartClicks, 0);
}

TEST_F(UiPointer, ADragFromAButtonInsideAScrollViewScrollsAndDoesNotClick) {
    // A viewport the width of the canvas with content three pages wide; a button on page one.
    GameObject& view = addUiChild(root(), "Skins");
    rectOf(view).place({0, 0}, {1080, 600}, {0, 1000});
    view.addComponent<Image>();
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    GameObject& content = addUiChild(view, "Content");
    // Three pages of 1080 make 3240, so the content can move left by up to 2160 before its right
    // edge meets the viewport's.
    rectOf(content).place({0, 0}, {3240, 600});
    scroll.setContent(&rectOf(content));
    Image& cell = image(content, "Skin1", {0, 0}, {200, 200}, {100, 100});
    Button& b = cell.gameObject().addComponent<Button>();
    int clicks = 0, began = 0, ended = 0;
    b.onClick().subscribe([&] { ++clicks; });
    scroll.dragBegan().subscribe([&](const PointerEventData&) { ++began; });
    scroll.dragEnded().subscribe([&](const PointerEventData&) { ++ended; });

    // The cell covers (100, 1100) to (300, 1300) on the canvas, so this is its centre.
    const vec2 press{200, 1200};
    dispatcher.pointerDown(at(press));
    EXPECT_TRUE(b.isPressed());
    dispatcher.pointerMove(at(press + vec2(-5, 0), press));
    EXPECT_EQ(began, 0) << "under the drag threshold";
    dispatcher.pointerMove(at(press + vec2(-300, 0), press));
    EXPECT_EQ(began, 1);
    EXPECT_FALSE(b.isPressed()) << "the press became a drag";
    // The content follows the whole distance from the press, 300 units, including the part moved
    // before the threshold was passed.
    EXPECT_NEAR(rectOf(content).anchoredPosition().x, -300, 1e-3f);
    // The release is at x 200 - 300 = -100, off the screen, and must still end the drag.
    dispatcher.pointerUp(at(press + vec2(-300, 0), press));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace tumble::ui
