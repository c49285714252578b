/*
 * Drives a ScrollRect through pointer events and watches the content's x position under clamping,
 * elastic pull, inertia and page snapping. Positions run from 0 on the first page down to 1000 -
 * 3000 = -2000 on the last, since the content moves left as later pages appear. A drag mixes
 * pointer moves with world steps, and the tests then simulate time for whatever happens after the
 * release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/rx.h"
#include "engine/ui/page_snap.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tumble::ui {
namespace {

// The skin screen: a viewport 1000 wide at x 40 with content three pages wide inside it.
class UiScroll : public test::UiFixture {
protected:
    UiScroll() : dispatcher(tw.world) {
        Image& view = image(root(), "Viewport", {0, 0}, {1000, 1200}, {40, 300});
        scroll = &view.gameObject().addComponent<ScrollRect>();
        GameObject& c = addUiChild(view.gameObject(), "Content");
        rectOf(c).place({0, 0}, {3000, 1200});
        content = &rectOf(c);
        scroll->setContent(content);
    }
    /// Drags from (500, 900) by dx pixels over `frames` frames, then lets go.
    void drag(float dx, int frames = 5) {
        const vec2 press{500, 900};
        dispatcher.pointerDown(at(press));
        for (int i = 1; i <= frames; ++i) {
            // The last move lands exactly on dx, and the release repeats that point, so letting go
            // adds no movement. The step after each move lets time pass, which a velocity needs.
            dispatcher.pointerMove(at(press + vec2(dx * i / frames, 0), press));
            tw.step();
        }
        dispatcher.pointerUp(at(press + vec2(dx, 0), press));
    }
    float x() const { return content->anchoredPosition().x; }

    PointerDispatcher dispatcher;
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(UiScroll, ClampedContentStopsAtItsEdges) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the release left it, so the edges can be checked
    // exactly.
    scroll->setInertia(false);
    drag(300);
    EXPECT_FLOAT_EQ(x(), 0) << "cannot pull the first page right";
    drag(-5000);
    EXPECT_FLOAT_EQ(x(), -2000) << "the last page's right edge meets the viewport's";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
    // Half of the 2000 units of travel puts the content at -1000, the middle page.
    scroll->setNormalizedPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(x(), -1000);
}

TEST_F(UiScroll, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    // No movement type is set, so this test also relies on elastic being the default.
    scroll->setInertia(false);
    const vec2 press{500, 900};
    dispatcher.pointerDown(at(press));
    dispatcher.pointerMove(at(press + vec2(400, 0), press));
    EXPECT_GT(x(), 0);
    EXPECT_LT(x(), 400) << "the rubber band gives less than the finger moved";
    dispatcher.pointerUp(at(press + vec2(400, 0), press));
    tw.simulate(1.0);
    EXPECT_NEAR(x(), 0, 1e-3f);
}

TEST_F(UiScroll, InertiaCarriesAFlickOnAndSlowsDown) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    // Three frames of 100 pixels each make a quick flick to the left.
    drag(-300, 3);
    const float released = x();
    EXPECT_LT(scroll->velocity().x, 0);
    tw.step(10);
    const float later = x();
    EXPECT_LT(later, released);
    tw.simulate(5);
    // The velocity must reach exactly zero and not merely become small, or the content would creep
    // on and the equality below would fail.
    EXPECT_EQ(scroll->velocity().x, 0) << "it comes to rest";
    const float rest = x();
    tw.step(10);
    EXPECT_EQ(x(), rest);
}

TEST_F(UiScroll, PageSnapGoesToTheNearestOrTheFlickedPage) {
    PageSnap& pages = scroll->gameObject().addComponent<PageSnap>();
    std::vector<int> seen;
    pages.onPageChanged().subscribe([&](int p) { seen.push_back(p); });
    EXPECT_EQ(pages.pageCount(), 3);

    drag(-30);  // a small nudge goes back
    tw.simulate(0.5);
    EXPECT_NEAR(x(), 0, 1e-3f);
    EXPECT_EQ(pages.page(), 0);

    // 200 is less than half a page, so the nearest page would still be 0; the flick is what moves
    // it on.
    drag(-200);  // past the flick distance: the next page
    tw.simulate(0.5);
    EXPECT_NEAR(x(), -1000, 1e-3f);
    EXPECT_EQ(pages.page(), 1);

    // From -1000 this reaches -1700, nearest to page 2 at -2000. The second drag pulls past the
    // last page and must come back to it.
    drag(-700);  // most of the way to page 2 and on: page 2, never past the last
    tw.simulate(0.5);
    drag(-700);
    tw.simulate(0.5);
    EXPECT_NEAR(x(), -2000, 1e-3f);
    // Pages are reported only when they change: neither the nudge back to page 0 nor the second
    // arrival at page 2 adds an entry.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    pages.setPage(0, false);
    // No time is simulated after setPage(), so with false the content has to jump there at once.
    EXPECT_NEAR(x(), 0, 1e-3f);
}

}  // namespace
}  // namespace tumble::ui
