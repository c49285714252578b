/*
 * Casts points at a small UI and checks which graphic catches them. `raycastUi` returns the
 * topmost graphic that covers the point and accepts hits, together with its canvas and whether it
 * may be interacted with. The fixture's two overlapping buttons give points that lie on one, on
 * both or on neither. Tests then add groups, masks, children or a second canvas and ask again at
 * the same points.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// Two overlapping buttons on a 1080 x 1920 screen (scale 1): "back" at 400..600, "front"
// at 500..700 on both axes, front added later. The overlap is 500..600.
class UiHitTest : public test::UiFixture {
protected:
    // The world owns both images; the members only point to them. Later siblings are on top, so
    // the order of these two lines matters.
    UiHitTest() {
        back = &image(root(), "Back", {0, 0}, {200, 200}, {400, 400});
        front = &image(root(), "Front", {0, 0}, {200, 200}, {500, 500});
    }
    Graphic* hitAt(vec2 p) { return raycastUi(tw.world, p).graphic; }

    Image* back;
    Image* front;
};

TEST_F(UiHitTest, TheLaterSiblingIsOnTopAndAChildIsOverItsParent) {
    EXPECT_EQ(hitAt({550, 550}), front);
    EXPECT_EQ(hitAt({450, 450}), back);
    EXPECT_EQ(hitAt({650, 650}), front);
    EXPECT_EQ(hitAt({300, 300}), nullptr);
    // x = 700 is the front button's right edge: its range is 500 up to but not including 700.
    EXPECT_EQ(hitAt({700, 650}), nullptr) << "the upper and right edges belong to the neighbour";

    // A badge in the back button's upper-right corner (520..600) reaches under the front
    // button, which comes later; one in its lower-left corner (400..480) is over the back.
    Image& under = image(back->gameObject(), "Badge", {1, 1}, {80, 80});
    Image& over = image(back->gameObject(), "Dot", {0, 0}, {80, 80});
    EXPECT_EQ(hitAt({560, 560}), front);
    EXPECT_EQ(hitAt({440, 440}), &over);
    front->gameObject().setActive(false);
    EXPECT_EQ(hitAt({560, 560}), &under);
}

// Each condition is undone before the next is set, so every miss of the front button has a single
// cause.
TEST_F(UiHitTest, NonTargetsInactiveObjectsAndDisabledGraphicsLetHitsThroughButZeroAlphaDoesNot) {
    front->setColor(Color(1, 1, 1, 0));
    EXPECT_EQ(hitAt({550, 550}), front) << "an invisible raycast target still catches presses";
    front->setRaycastTarget(false);
    EXPECT_EQ(hitAt({550, 550}), back);
    front->setRaycastTarget(true);
    front->setEnabled(false);
    EXPECT_EQ(hitAt({550, 550}), back);
    front->setEnabled(true);
    front->gameObject().setActive(false);
    EXPECT_EQ(hitAt({550, 550}), back);
}

TEST_F(UiHitTest, TextIsNotATargetUnlessTold) {
    GameObject& label = addUiChild(root(), "Label");
    // The label covers the whole root and comes last, so it would catch the press if text were a
    // target by default.
    rectOf(label).stretch();
    Text& text = label.addComponent<Text>("Stage 12");
    EXPECT_EQ(hitAt({550, 550}), front);
    text.setRaycastTarget(true);
    EXPECT_EQ(hitAt({550, 550}), &text);
}

TEST_F(UiHitTest, ABlockingCanvasGroupStopsHitsBelowItAndLetsThemThroughWhenOff) {
    // The panel comes after both buttons and covers the screen. (10, 10) lies outside the buttons,
    // so only the panel can be hit there.
    Image& fade = panel(root(), "Fade");
    fade.setColor(Color(0, 0, 0, 0));
    CanvasGroup& group = fade.gameObject().addComponent<CanvasGroup>();
    EXPECT_EQ(hitAt({550, 550}), &fade) << "the fade panel catches every press while it blocks";
    EXPECT_EQ(hitAt({10, 10}), &fade);
    group.setBlocksRaycasts(false);
    EXPECT_EQ(hitAt({550, 550}), front);
    EXPECT_EQ(hitAt({10, 10}), nullptr);
}

TEST_F(UiHitTest, ANonBlockingGroupHidesItsWholeSubtreeButNotWhatIsOutside) {
    CanvasGroup& g = front->gameObject().addComponent<CanvasGroup>();
    // Centred on the front button at (600, 600), so it covers 575..625. The point (590, 590) lies
    // in it, in the front button and in the back one, and the answer tells which of them were
    // skipped.
    Image& inner = image(front->gameObject(), "Inner", {0.5f, 0.5f}, {50, 50});
    g.setBlocksRaycasts(false);
    EXPECT_EQ(hitAt({590, 590}), back) << "neither the group's own graphic nor its children are hit";
    g.setBlocksRaycasts(true);
    EXPECT_EQ(hitAt({590, 590}), &inner);
    // A nested group that ignores its parents takes hits again.
    g.setBlocksRaycasts(false);
    CanvasGroup& own = inner.gameObject().addComponent<CanvasGroup>();
    own.setIgnoreParentGroups(true);
    EXPECT_EQ(hitAt({590, 590}), &inner);
}

// The hit does not fall through to the back button, even though that one is interactable: a
// greyed-out control still covers what lies behind it.
TEST_F(UiHitTest, ANonInteractableGroupStillTakesTheHitButMarksIt) {
    CanvasGroup& g = front->gameObject().addComponent<CanvasGroup>();
    g.setInteractable(false);
    UiHit h = raycastUi(tw.world, {550, 550});
    EXPECT_EQ(h.graphic, front);
    EXPECT_FALSE(h.interactable);
    EXPECT_TRUE(raycastUi(tw.world, {450, 450}).interactable);
}

TEST_F(UiHitTest, RotatedAndScaledRectsAreHitWhereTheyShow) {
    Image& bar = image(root(), "Bar", {0, 0}, {400, 40}, {200, 1000});
    bar.gameObject().transform().setLocalEulerAngles({0, 0, 90});  // now 40 wide, 400 tall
    // The turn about the lower-left corner puts the bar at 160..200 by 1000..1400. (200, 1150) is
    // 150 along its length, while (350, 1000) would only be inside the unturned rect.
    EXPECT_EQ(hitAt({200, 1150}), &bar);
    EXPECT_EQ(hitAt({350, 1000}), nullptr);
    // A zero scale cannot be inverted to bring the point back into the rect, so it has to count as
    // a miss.
    bar.gameObject().transform().setLocalScale(vec3(0, 1, 1));
    EXPECT_EQ(hitAt({200, 1000}), nullptr) << "scaled to nothing covers nothing";
}

TEST_F(UiHitTest, AMaskCutsOffHitsOutsideItsRect) {
    GameObject& view = addUiChild(root(), "Viewport");
    rectOf(view).place({0, 0}, {300, 300}, {0, 0});
    view.addComponent<RectMask>();
    // The page covers 450..750 by 1200..1500, so the first point is inside it and only the mask
    // can reject it. Moved to (100, 100), it overlaps the viewport.
    Image& page = image(view, "Page2", {0, 0}, {300, 300}, {450, 1200});  // beside the viewport
    EXPECT_EQ(hitAt({500, 1250}), nullptr) << "the page beside the viewport is masked";
    rectOf(page.gameObject()).setAnchoredPosition({100, 100});
    EXPECT_EQ(hitAt({150, 150}), &page);
}

// The dialog covers the front button at the test point. Trying an order below and one above the
// root canvas shows that the sort order decides, whichever canvas was created first.
TEST_F(UiHitTest, AHigherSortOrderCanvasIsTestedFirst) {
    Canvas& popup = createCanvas(tw.world, "Popup");
    Image& dialog = image(popup.gameObject(), "Dialog", {0, 0}, {1000, 1000}, {500, 500});
    popup.setSortOrder(-1);
    EXPECT_EQ(hitAt({550, 550}), front);
    popup.setSortOrder(1);
    EXPECT_EQ(hitAt({550, 550}), &dialog);
    EXPECT_EQ(raycastUi(tw.world, {550, 550}).canvas, &popup);
}

}  // namespace
}  // namespace tumble::ui
