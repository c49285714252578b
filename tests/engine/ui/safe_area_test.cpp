/*
 * Checks how a screen's safe area is parsed, stored and followed by the UI. A rectangle set on the
 * screen reaches a panel through its SafeArea component, which turns it into anchors when the
 * layout is updated or the world steps. Children of the panel then move with it, while the panel's
 * own offsets are left alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/safe_area.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// The four numbers are x, y, width and height. Refused are a wrong count, a size that is zero or
// negative, text that is not a number, a trailing space, and nan or inf.
TEST(UiSafeArea, ParsesTheFakeNotchSwitch) {
    EXPECT_EQ(parseSafeArea("0,0,1080,2250"), (UiRect{0, 0, 1080, 2250}));
    EXPECT_EQ(parseSafeArea("12.5,40,1055,2200"), (UiRect{12.5f, 40, 1055, 2200}));
    for (const char* bad : {"", "0,0,1080", "0,0,1080,2250,1", "0,0,0,100", "0,0,100,-1", "a,b,c,d", "0,0,1080,2250 ",
                            "nan,0,100,100", "0,0,inf,100"})
        EXPECT_FALSE(parseSafeArea(bad)) << bad;
}

class UiSafeAreaFit : public test::UiFixture {
protected:
    UiSafeAreaFit() : UiFixture(1080, 2340) {}
};

TEST_F(UiSafeAreaFit, AFittedPanelKeepsItsButtonsClearOfTheNotch) {
    GameObject& safe = addUiChild(root(), "Safe");
    rectOf(safe).stretch();  // zero offsets: exactly the safe area
    safe.addComponent<SafeArea>();
    Image& restart = image(safe, "Restart", {1, 1}, {160, 160}, {-30, -30});
    // Restart hangs 30 below the top right corner of the panel, so its top edge is at 2220 with
    // the notch and at 2310 once the safe area is cleared.
    screen(tw.world).setSafeArea({0, 0, 1080, 2250});  // a 90 pixel notch at the top
    canvas->updateLayout();
    EXPECT_EQ(rectOf(safe).screenRect(), (UiRect{0, 0, 1080, 2250}));
    EXPECT_FLOAT_EQ(rectOf(restart.gameObject()).screenRect().max().y, 2250 - 30);

    screen(tw.world).clearSafeArea();
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(rectOf(restart.gameObject()).screenRect().max().y, 2340 - 30);

    // The left edge moves from -50 to 0, and the height becomes 2340 - 100 = 2240 so that the top
    // ends at the screen's.
    screen(tw.world).setSafeArea({-50, 100, 5000, 5000});  // cut to the screen
    EXPECT_EQ(screen(tw.world).safeArea(), (UiRect{0, 100, 1080, 2240}));
}

TEST_F(UiSafeAreaFit, AnchorsFollowTheSafeAreaEveryFrameAndOffsetsStayAsSet) {
    GameObject& o = addUiChild(root(), "Bar");
    RectTransform& rt = rectOf(o);
    rt.stretch({10, 20}, {-30, -40});
    SafeArea& area = o.addComponent<SafeArea>();
    tw.step();
    EXPECT_EQ(rt.anchorMin(), vec2(0));
    EXPECT_EQ(rt.anchorMax(), vec2(1)) << "no insets: the whole screen";
    // Insets of 5 percent on every side: 54 / 1080 and 117 / 2340 are 0.05, (54 + 972) / 1080 and
    // (117 + 2106) / 2340 are 0.95.
    screen(tw.world).setSafeArea({54, 117, 972, 2106});
    // The component reports the new area at once; the anchors are checked after the next step.
    EXPECT_EQ(area.GetSafeArea(), (UiRect{54, 117, 972, 2106}));
    tw.step();
    EXPECT_FLOAT_EQ(rt.anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rt.anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rt.anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rt.anchorMax().y, 0.95f);
    EXPECT_EQ(rt.offsetMin(), vec2(10, 20));
    EXPECT_EQ(rt.offsetMax(), vec2(-30, -40));
}

}  // namespace
}  // namespace tumble::ui
