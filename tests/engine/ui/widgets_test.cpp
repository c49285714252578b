/*
 * Drives the slider, toggle and grid layout components on a test canvas and checks the state,
 * events and rectangles that result. The slider and toggle fixtures build their widgets in the
 * constructor and subscribe a lambda that records each notification in a vector, so a test can
 * compare both the final state and the events that led to it. Input comes through setters, a tween
 * run on simulated time, or pointer events sent to a dispatcher. The grid tests build their own
 * page and must run the layout before they read cells or counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/rx.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// A progress bar 500 wide: background, a fill area and a fill inside it.
class UiSlider : public test::UiFixture {
protected:
    UiSlider() {
        GameObject& bar = addUiChild(root(), "Progress");
        // The bar's left edge is at x = 100 and it is 500 wide, so a pointer at x stands for (x -
        // 100) / 500 of the range; the pointer test depends on these numbers.
        rectOf(bar).place({0, 0}, {500, 40}, {100, 100});
        slider = &bar.addComponent<Slider>();
        Image& area = panel(bar, "FillArea");
        fill = &rectOf(panel(area.gameObject(), "Fill").gameObject());
        slider->setFillRect(fill);
        slider->onValueChanged().subscribe([this](float v) { seen.push_back(v); });
    }
    Slider* slider;
    RectTransform* fill;
    std::vector<float> seen;
};

TEST_F(UiSlider, ValuesAreClampedAndRoundedWithWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    };
    for (Case c : {Case{0, 1, false, 0.25f, 0.25f}, Case{0, 1, false, -3, 0}, Case{0, 1, false, 7, 1},
                   Case{0, 10, true, 3.4f, 3}, Case{0, 10, true, 3.6f, 4}, Case{0, 10, true, 12, 10},
                   Case{5, -5, false, 9, 5}, Case{2, 2, false, 9, 2}}) {
        // One slider runs through all the cases, so limits and rounding are set before the value:
        // 12 must be judged by this case's 0..10 and give 10, not by the range the previous case
        // left.
        slider->setRange(c.min, c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << c.min << ".." << c.max << " set " << c.set;
    }
    // The last case leaves the range at 2..2, where (value - min) / (max - min) would be zero
    // divided by zero. Keep that case last, or this line checks another range.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0) << "an empty range reads 0";
}

TEST_F(UiSlider, TheFillFollowsTheValueAndChangesAreReportedOnce) {
    slider->setRange(0, 200);
    slider->setValue(50);
    // 50 out of 0..200 puts the fill's right anchor at 0.25, and a quarter of the 500 wide bar is
    // 125.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_NEAR(fill->canvasRect().width, 125, 1e-3f);
    // Setting 50 again changes nothing and must stay silent, while the call without notification
    // still has to move the fill to 100 / 200 = 0.5. That is why only the first 50 is recorded.
    slider->setValue(50);
    slider->setValueWithoutNotify(100);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{50}));
}

TEST_F(UiSlider, ATweenDrivesTheValueThroughTheSetter) {
    slider->setRange(0, 10);
    slider->setWholeNumbers(true);
    tween::sliderValue(*slider, 10, 1.0f);
    tw.simulate(1.0);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    for (float v : seen) EXPECT_EQ(v, static_cast<float>(static_cast<int>(v))) << "whole numbers only";
    // Several notifications prove that the tween passed through values in between instead of
    // jumping straight to 10.
    EXPECT_GE(seen.size(), 5u);
}

TEST_F(UiSlider, PressingAndDraggingSetsTheValueOnlyWhileInteractable) {
    PointerDispatcher d(tw.world);
    d.pointerDown(at({100 + 375, 120}));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // A drag takes the value from where the pointer is, not from how far it moved: x = 150 gives
    // 50 / 500 = 0.1.
    d.pointerMove(at({100 + 50, 120}, {475, 120}));
    EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);
    d.pointerUp(at({150, 120}, {475, 120}));
    slider->setInteractable(false);
    // The far right end would give 1 if the press were accepted, so an unchanged 0.1 shows that it
    // was ignored.
    d.pointerDown(at({100 + 500, 120}));
    EXPECT_NEAR(slider->value(), 0.1f, 1e-4f);
}

// Three tabs in a group, each 100 wide, side by side at the bottom-left.
class UiToggle : public test::UiFixture {
protected:
    UiToggle() : dispatcher(tw.world) {
        group = &root().addComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Image& img = image(root(), "Tab" + std::to_string(i), {0, 0}, {100, 100}, {i * 100.0f, 0});
            Toggle& t = img.gameObject().addComponent<Toggle>();
            Image& check = panel(img.gameObject(), "On");
            t.setGraphic(&check);
            // Tab 0 needs distinct codes for on and off, which plain -i could not give: on is 0,
            // off is -1.
            t.onValueChanged().subscribe([this, i](bool on) { changes.push_back(on ? i : -1 - i); });
            tabs.push_back(&t);
        }
        for (Toggle* t : tabs) t->setGroup(group);
        // Joining the group turns tab 0 on, so whatever was recorded during set-up is dropped and
        // each test sees just its own changes.
        changes.clear();
    }
    void tap(int tab) {
        // Aims at the middle of a tab, so tab 2 is tapped at (250, 50). Press and release share
        // the point to make a tap and not a drag.
        vec2 p(tab * 100 + 50, 50);
        dispatcher.pointerDown(at(p));
        dispatcher.pointerUp(at(p));
    }
    int onCount() const {
        int n = 0;
        for (Toggle* t : tabs) n += t->isOn();
        return n;
    }

    PointerDispatcher dispatcher;
    ToggleGroup* group;
    std::vector<Toggle*> tabs;
    std::vector<int> changes;  // i: tab i on, -1 - i: tab i off
};

TEST_F(UiToggle, TheGroupKeepsExactlyOneTabOn) {
    EXPECT_EQ(onCount(), 1);
    EXPECT_EQ(group->activeToggle(), tabs[0]) << "joining a group with none on turns the first on";
    tap(2);
    EXPECT_EQ(group->activeToggle(), tabs[2]);
    EXPECT_EQ(onCount(), 1);
    // The order counts too: tab 2 reports on before tab 0 reports off.
    EXPECT_EQ(changes, (std::vector<int>{2, -1}));
    tap(2);
    EXPECT_TRUE(tabs[2]->isOn()) << "the tab that is on stays on when tapped again";
    tabs[2]->setIsOn(false);
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_TRUE(tabs[2]->graphic()->enabled());
    EXPECT_FALSE(tabs[0]->graphic()->enabled());
}

TEST_F(UiToggle, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    group->setAllowSwitchOff(true);
    tap(0);
    EXPECT_EQ(onCount(), 0);
    EXPECT_EQ(group->activeToggle(), nullptr);
    // Allowing none to be on still does not allow two: turning tab 2 on must switch tab 1 off.
    tabs[1]->setIsOn(true);
    tabs[2]->setIsOn(true);
    EXPECT_EQ(onCount(), 1);
    EXPECT_TRUE(tabs[2]->isOn());
}

TEST_F(UiToggle, ALoneToggleFlipsOnEveryTap) {
    tabs[1]->setGroup(nullptr);
    const bool before = tabs[1]->isOn();
    tap(1);
    EXPECT_NE(tabs[1]->isOn(), before);
    tap(1);
    EXPECT_EQ(tabs[1]->isOn(), before);
    EXPECT_EQ(group->toggleCount(), 2u);
}

class UiGrid : public test::UiFixture {};

TEST_F(UiGrid, TwelveSkinsFillThreeColumnsFromTheTopLeft) {
    GameObject& page = addUiChild(root(), "Page");
    rectOf(page).place({0, 0}, {1000, 1400}, {40, 100});
    GridLayoutGroup& grid = page.addComponent<GridLayoutGroup>();
    grid.setCellSize({300, 300});
    grid.setSpacing({20, 40});
    grid.setPadding({10, 0, 30, 0});
    grid.setColumns(3);
    std::vector<GameObject*> cells;
    // The images start at 10 by 10 with centred anchors, so the final 300 by 300 size and corner
    // positions can only come from the grid.
    for (int i = 0; i < 12; ++i) cells.push_back(&image(page, "Skin" + std::to_string(i), {0.5f, 0.5f}, {10, 10}).gameObject());
    canvas->updateLayout();

    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    auto cellAt = [&](int i) { return rectOf(*cells[static_cast<size_t>(i)]).canvasRect(); };
    // y grows upwards: the page ends at 1500 and the padding of 30 lowers the first row's top edge
    // to 1470. Since min() is a cell's bottom-left corner, each expectation subtracts a cell
    // height of 300 as well. Cell 11 is in row 3, column 2, giving x = 690 and y = 1470 - 300 -
    // 1020 = 150.
    const float top = 100 + 1400 - 30;
    EXPECT_EQ(cellAt(0).min(), vec2(40 + 10, top - 300));
    EXPECT_EQ(cellAt(1).min(), vec2(40 + 10 + 320, top - 300));
    EXPECT_EQ(cellAt(5).min(), vec2(40 + 10 + 640, top - 300 - 340));
    EXPECT_EQ(cellAt(11).min(), vec2(40 + 10 + 640, top - 300 - 3 * 340));
    EXPECT_EQ(cellAt(11).size(), vec2(300, 300));

    cells[0]->setActive(false);  // an inactive child leaves no gap
    grid.setChildAlignment(TextAnchor::UpperCenter);
    grid.setPadding({});
    canvas->updateLayout();
    // Cell 1 now comes first. Three cells and two gaps take 940 of the 1000, so centring leaves 30
    // on each side and the row starts at x = 70.
    EXPECT_EQ(cellAt(1).min(), vec2(40 + (1000 - 940) / 2.0f, 1500 - 300));
    // Eleven active cells in three columns still need a fourth, partly filled row.
    EXPECT_EQ(grid.rowCount(), 4);
}

TEST_F(UiGrid, WithoutAColumnCountAsManyFitAsTheWidthAllows) {
    GameObject& page = addUiChild(root(), "Page");
    rectOf(page).place({0, 0}, {990, 1000});
    GridLayoutGroup& grid = page.addComponent<GridLayoutGroup>();
    grid.setCellSize({300, 100});
    grid.setSpacing({50, 0});
    for (int i = 0; i < 7; ++i) image(page, "C", {0, 0}, {1, 1});
    grid.arrange();
    // Two columns take 300 + 50 + 300 = 650 of the 990, and seven cells in pairs make four rows.
    EXPECT_EQ(grid.columnCount(), 2) << "a third column needs 1000";
    EXPECT_EQ(grid.rowCount(), 4);
}

}  // namespace
}  // namespace tumble::ui
