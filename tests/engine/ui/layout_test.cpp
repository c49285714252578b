/*
 * Checks how UI rectangles are computed from anchors, pivots, sizes and offsets, and how a canvas
 * turns screen pixels into its own units. Each test builds a small tree under a canvas, changes a
 * RectTransform or the screen size, then reads the rectangle back in canvas units or in pixels.
 * Both systems have their origin at the lower left with y up. Expected values are mostly written
 * as sums, so each term can be matched to an anchor, an offset or a size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

using test::UiFixture;

// Compares lower-left corner and size field by field, so a failure names the wrong component. The
// default tolerance absorbs float rounding from the scale and the transforms.
void expectRect(const UiRect& r, UiRect want, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, want.x, tol);
    EXPECT_NEAR(r.y, want.y, tol);
    EXPECT_NEAR(r.width, want.width, tol);
    EXPECT_NEAR(r.height, want.height, tol);
}

struct ScreenCase {
    int width, height;
    float scale;        // pixels per canvas unit with the default match (width)
    float canvasHeight; // canvas units
};

// Each case fixes the pixel size and the results expected from it: 540 / 1080 gives scale 0.5 and
// a height of 960 / 0.5 = 1920 units, while 1080 x 2340 gives scale 1 and 2340 units.
class UiCanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

// A restart button 40 units from the right edge and 60 from the top, and a stretched panel.
TEST_P(UiCanvasScaling, TopRightButtonKeepsItsMarginAndAStretchedPanelCoversTheScreen) {
    const ScreenCase c = GetParam();
    tumble::test::TestWorld tw;
    screen(tw.world).setSize(c.width, c.height);
    Canvas& canvas = createCanvas(tw.world, "Canvas");
    GameObject& button = addUiChild(canvas.gameObject(), "Restart");
    // The anchor passed to place() also serves as the pivot, so the offset runs from the parent's
    // top-right corner to the button's own top-right corner.
    rectOf(button).place({1, 1}, {200, 120}, {-40, -60});
    GameObject& panel = addUiChild(canvas.gameObject(), "Fade");
    rectOf(panel).stretch();

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas.size().x, 1080, 1e-3f);
    EXPECT_NEAR(canvas.size().y, c.canvasHeight, 1e-2f);

    const UiRect units = rectOf(button).canvasRect();
    EXPECT_NEAR(canvas.size().x - units.max().x, 40, 1e-3f) << "right margin in reference units";
    EXPECT_NEAR(canvas.size().y - units.max().y, 60, 1e-3f) << "top margin in reference units";
    // In units the button's left edge is 1080 - 40 - 200 = 840 and its bottom is 60 + 120 = 180
    // below the top. On the 540 x 960 screen that makes x 420, y 960 - 90 = 870 and a size of 100
    // x 60 pixels.
    expectRect(rectOf(button).screenRect(),
               {(1080 - 240) * c.scale, static_cast<float>(c.height) - 180 * c.scale, 200 * c.scale, 120 * c.scale});
    expectRect(rectOf(panel).screenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
}

INSTANTIATE_TEST_SUITE_P(UiPhoneScreens, UiCanvasScaling,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, 1920}, ScreenCase{1080, 2340, 1.0f, 2340}));

// Width alone asks for 1080 / 1080 = 1 and height alone for 2340 / 1920 = 1.21875. Halfway in log
// space is their geometric mean, about 1.1040; a plain average would give 1.1094 and fail the
// tolerance.
TEST(UiCanvas, MatchBlendsWidthAndHeightInLogSpace) {
    tumble::test::TestWorld tw;
    screen(tw.world).setSize(1080, 2340);
    Canvas& canvas = createCanvas(tw.world, "Canvas");
    struct Case {
        float match, scale;
    };
    for (Case c : {Case{0, 1}, Case{1, 2340.0f / 1920}, Case{0.5f, std::sqrt(2340.0f / 1920)}}) {
        canvas.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << "match " << c.match;
    }
}

// No setSize() call is made here, so the canvas has to fall back to scale 1 and 1080 x 1920 units.
TEST(UiCanvas, WithoutAScreenServiceTheReferenceResolutionIsUsed) {
    tumble::test::TestWorld tw;
    Canvas& canvas = createCanvas(tw.world, "Canvas");
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    EXPECT_EQ(canvas.size(), vec2(1080, 1920));
}

class UiRectTransform : public UiFixture {};

TEST_F(UiRectTransform, AnchoredPositionIsTheLocalPositionSoTweensMoveTheRect) {
    GameObject& banner = addUiChild(root(), "Excellent");
    RectTransform& rt = rectOf(banner);
    rt.place({0.5f, 0.5f}, {600, 200});
    rt.setAnchoredPosition({10, 20});
    // Exact equality is intended: the anchored position and the transform's local x and y must
    // agree, with z left at 0.
    EXPECT_EQ(banner.transform().localPosition(), vec3(10, 20, 0));

    tween::localMove(banner, vec3(0, 400, 0), 0.5f);
    // Simulates as long as the tween lasts, so the banner should have reached its target.
    tw.simulate(0.5);
    EXPECT_NEAR(rt.anchoredPosition().y, 400, 1e-3f);
    // The centre anchor is (540, 960) and the tween ends at (0, 400) from it, which puts the pivot
    // at (540, 1360). Taking off half the size gives the lower-left corner (240, 1260).
    expectRect(rt.canvasRect(), {540 - 300, 960 + 400 - 100, 600, 200});
}

TEST_F(UiRectTransform, OffsetsSetTheCornersOfAStretchedRect) {
    GameObject& o = addUiChild(root(), "Panel");
    RectTransform& rt = rectOf(o);
    // An off-centre pivot shows that the offsets describe the corners whatever the pivot is,
    // although the anchored position depends on it.
    rt.setPivot({0.25f, 0.75f});
    // The corners land at (30, 40) and (1080 - 50, 1920 - 60) = (1030, 1860), so the size is 1000
    // x 1820. Offsets on the upper-right corner are negative when they point inwards.
    rt.stretch({30, 40}, {-50, -60});
    expectRect(rt.canvasRect(), {30, 40, 1080 - 80, 1920 - 100});
    EXPECT_EQ(rt.offsetMin(), vec2(30, 40));
    EXPECT_EQ(rt.offsetMax(), vec2(-50, -60));

    rt.setOffsetMin({0, 0});  // the upper-right corner stays
    expectRect(rt.canvasRect(), {0, 0, 1080 - 50, 1920 - 60});
    rt.setOffsetMax({0, 0});
    expectRect(rt.canvasRect(), {0, 0, 1080, 1920});
}

TEST_F(UiRectTransform, ChildAnchorsFollowTheParentRect) {
    GameObject& parent = addUiChild(root(), "Clear");
    rectOf(parent).place({0, 0}, {400, 300}, {100, 200});  // lower-left at (100, 200)
    GameObject& child = addUiChild(parent, "Coins");
    // Anchors that differ in x but not in y stretch the child across the right half of its parent,
    // x 300 to 500 on the canvas, and leave its height to the size delta.
    rectOf(child).setAnchors({0.5f, 1}, {1, 1});
    rectOf(child).setPivot({1, 1});
    rectOf(child).setSizeDelta({0, 50});
    rectOf(child).setAnchoredPosition({-10, -5});
    // The pivot is the top-right corner, at (500, 500) + (-10, -5) = (490, 495). With a width of
    // 200 from the anchors and a height of 50, the lower-left corner is (290, 445).
    expectRect(rectOf(child).canvasRect(), {100 + 200 - 10, 200 + 300 - 55, 200, 50});

    // setSize() takes the final size, and the size delta is what remains after the anchor span: 80
    // - 200 = -120 across, and 50 - 0 = 50 up.
    rectOf(child).setSize({80, 50});
    EXPECT_EQ(rectOf(child).sizeDelta(), vec2(-120, 50));
}

TEST_F(UiRectTransform, ScaleAndRotationTurnAboutThePivot) {
    GameObject& o = addUiChild(root(), "Badge");
    RectTransform& rt = rectOf(o);
    rt.place({0, 0}, {100, 50}, {200, 300});  // pivot at the lower-left corner
    // Scaling about the lower-left pivot leaves that corner at (200, 300) and doubles the extent
    // to 200 x 100.
    o.transform().setLocalScale(vec3(2, 2, 1));
    expectRect(rt.canvasRect(), {200, 300, 200, 100});

    rt.setPivot({0.5f, 0.5f});
    // Set again after the pivot change so that the new pivot, the centre, is known to lie at (200,
    // 300).
    rt.setAnchoredPosition({200, 300});
    o.transform().setLocalScale(vec3(1));
    o.transform().setLocalEulerAngles({0, 0, 90});
    // canvasRect() gives the upright bounds of the turned rect, so a quarter turn swaps 100 x 50
    // for 50 x 100 around the same centre.
    expectRect(rt.canvasRect(), {200 - 25, 300 - 50, 50, 100});
    EXPECT_NEAR(rt.canvasPosition().x, 200, 1e-3f);
}

TEST_F(UiRectTransform, CanvasPositionPutsThePivotOnAnotherObjectsPlace) {
    GameObject& counter = addUiChild(root(), "CoinCounter");
    rectOf(counter).place({1, 1}, {200, 80}, {-150, -100});
    GameObject& panel = addUiChild(root(), "Clear");
    rectOf(panel).place({0.5f, 0.5f}, {800, 800});
    // The half scale makes the coin's local units differ from canvas units, so setCanvasPosition()
    // has to go back through the parent's transform and not just subtract positions.
    panel.transform().setLocalScale(vec3(0.5f));
    GameObject& coin = addUiChild(panel, "Coin");
    rectOf(coin).place({0.5f, 0.5f}, {60, 60});

    // The counter's pivot is at (1080 - 150, 1920 - 100) = (930, 1820), which is (390, 860) from
    // the panel's centre. Under a scale of 0.5 the coin needs a local offset of (780, 1720).
    rectOf(coin).setCanvasPosition(rectOf(counter).canvasPosition());
    EXPECT_NEAR(glm::length(rectOf(coin).canvasPosition() - rectOf(counter).canvasPosition()), 0, 1e-3f);
}

TEST_F(UiRectTransform, ScreenAndLocalPointsConvertBothWays) {
    // Resizing after the canvas was made changes its scale to 0.5 and leaves its size at 1080 x
    // 1920 units.
    screen(tw.world).setSize(540, 960);
    GameObject& o = addUiChild(root(), "Skin");
    rectOf(o).place({0, 0}, {100, 100}, {100, 100});
    const vec2 local = rectOf(o).screenToLocal({75, 60});
    EXPECT_NEAR(local.x, 50, 1e-3f);  // pixel 75 is canvas unit 150, 50 right of the pivot
    // Pixel 60 is canvas unit 120, which is 20 above the pivot at 100.
    EXPECT_NEAR(local.y, 20, 1e-3f);
    const vec2 back = rectOf(o).localToScreen(local);
    EXPECT_NEAR(back.x, 75, 1e-3f);
    EXPECT_NEAR(back.y, 60, 1e-3f);
}

}  // namespace
}  // namespace tumble::ui
