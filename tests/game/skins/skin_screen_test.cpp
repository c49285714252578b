// The skin screen (tabs, buttons, pages and their snapping, the back button) and the two
// progress panels, on the screen as the game builds it.
#include <gtest/gtest.h>

#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_cover.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/skins/next_unlock_pnl_ctrl.h"
#include "game/skins/page_scroll_rect.h"
#include "game/skins/skin_display_ctrl_ugui.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"
#include "tests/game/skins/skin_world.h"

namespace tumble {
namespace {

using test::SkinWorld;

// Returns the index of the lit page dot when exactly one is lit, and -2 when none or several are.
// No page has the index -2, so a wrong number of lit dots fails a comparison with any expected
// page.
int litDot(SkinPanelCtrl& panel) {
    int lit = -1, count = 0;
    for (size_t i = 0; i < panel.pageDots.size(); ++i)
        if (panel.pageDots[i]->isOn()) lit = static_cast<int>(i), ++count;
    return count == 1 ? lit : -2;
}

// Takes over SkinWorld's constructors, so a test gives the saved preferences first and then the
// zero-based start stage. Only one may live at a time, since the managers behind it are
// process-wide singletons.
struct ScreenWorld : SkinWorld {
    using SkinWorld::SkinWorld;
    SkinPanelCtrl& panel() { return *skins->skinPanel; }
    PageScrollRect& pages() { return *panel().pageScrollRect; }
    // The content moves left as the pages go forward: page 0 rests at 0 and page 1 at minus one
    // page width.
    float contentX() { return pages().content()->anchoredPosition().x; }

    /// A drag from x0 to x1 (pixels) whose last move was `lastMove`; returns the dot lit
    /// just before the release.
    int swipe(float x0, float x1, float lastMove) {
        PointerEventData e;
        e.pressPosition = e.position = {x0, 700};
        pages().onBeginDrag(e);
        const int moves = 10;
        for (int i = 1; i <= moves; ++i) {
            // The first nine moves cover the way to x1 - lastMove in equal parts and the tenth
            // jumps to x1, so the last delta is lastMove itself. From 700 to 400 with a last move
            // of -20, nine moves of about -31 reach 420 and the tenth makes the final -20.
            const float x = i < moves ? x0 + (x1 - lastMove - x0) * i / (moves - 1) : x1;
            // The delta is taken against the position of the move before, so it has to be worked
            // out before that position is overwritten.
            e.delta = {x - e.position.x, 0};
            e.position = {x, 700};
            pages().onDrag(e);
        }
        // Read before the drag ends, so it tells what the drag alone lit, apart from the page the
        // release then picks.
        const int during = litDot(panel());
        pages().onEndDrag(e);
        // Gives the snap time to come to rest, as the callers check the resting position to within
        // half a unit.
        simulate(0.6);
        return during;
    }
};

TEST(SkinScreen, OpensOnThePageOfTheCurrentSkinWithItsDotLitAndItsButtonFramed) {
    // Skin 13 lies on the second page, so opening there shows that the page follows the saved skin
    // and does not simply start at the first. Skin 14 has no unlock entry and serves as the locked
    // neighbour.
    ScreenWorld w({{"SKIN_CURRENT", 13}, {"SKIN_13_UNLOCKED", 1}});
    w.skins->showSkinPanel();
    w.step();
    EXPECT_TRUE(w.panel().gameObject().activeSelf());
    EXPECT_FALSE(w.stage->Stage->activeSelf()) << "the stage makes way";
    EXPECT_TRUE(w.skins->Skin->activeSelf());
    // The current page is counted downwards: the second page, whose dot has index 1, is -1 here.
    EXPECT_EQ(w.pages().currentPage(), -1);
    EXPECT_FLOAT_EQ(w.contentX(), -w.pages().getPageWidth());
    EXPECT_EQ(litDot(w.panel()), 1);
    EXPECT_TRUE(w.skins->skinBtns[13]->selectedImg->activeSelf());
    EXPECT_FALSE(w.skins->skinBtns[0]->selectedImg->activeSelf());
    EXPECT_FALSE(w.skins->skinBtns[13]->lockImg->activeSelf());
    EXPECT_TRUE(w.skins->skinBtns[14]->lockImg->activeSelf());
}

TEST(SkinScreen, AReleaseSnapsToTheNearestPageOrAFlickMovesOnePageWithinThePagesThereAre) {
    struct Case {
        const char* what;
        int startPage;
        float dx, lastMove;
        // The page it rests on after the release, and the dot lit just before it. They differ for
        // a flick: dragged 300 to the left with a last move of -20, dot 0 is still lit during the
        // drag but page 1 is where it lands. A last move of 2 counts as slow, one of 12 or 20 as a
        // flick.
        int page, dotDuring;
    } cases[] = {
        {"slow drag short of half a page stays", 0, -300, -2, 0, 0},
        {"flick left short of half a page goes on", 0, -300, -20, 1, 0},
        {"flick right on the first page stays", 0, 200, 20, 0, 0},
        {"slow drag past half a page lands there", 0, -620, -2, 1, 1},
        {"flick right goes back", 1, 150, 12, 0, 1},
        {"flick left on the last page stays", 1, -200, -20, 1, 1},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each case's world is gone before the next one is made; two
        // at once would share the singletons.
        ScreenWorld w;
        w.skins->showSkinPanel();
        w.pages().movePageTo(c.startPage, false);
        w.step();
        const int during = w.swipe(700, 700 + c.dx, c.lastMove);
        EXPECT_EQ(during, c.dotDuring) << c.what;
        EXPECT_EQ(w.pages().currentPage(), -c.page) << c.what;
        EXPECT_NEAR(w.contentX(), -c.page * w.pages().getPageWidth(), 0.5f) << c.what;
        EXPECT_EQ(litDot(w.panel()), c.page) << c.what;
    }
}

TEST(SkinScreen, ButtonsSelectUnlockedSkinsAndALockedCharacterOpensItsUnlockPanel) {
    // Skin 3 needs stage 15 and the world stands at 12, so its panel can show a part-filled bar.
    // Skin 4 is unlocked from the start and gives a choice that the later tap on a locked button
    // must not disturb.
    ScreenWorld w({{"SKIN_4_UNLOCKED", 1}}, 11);  // shown stage 12
    w.skins->showSkinPanel();
    w.step();
    w.skins->skinBtns[4]->click();
    w.step();
    EXPECT_EQ(w.skins->crntSkinID, 4);
    EXPECT_TRUE(w.skins->skinBtns[4]->selectedImg->activeSelf());
    // Only the last child is compared, so an older model still in the container would not matter.
    EXPECT_EQ(w.skins->crntSkinContainer->child(w.skins->crntSkinContainer->childCount() - 1).name(), "char4");
    w.skins->skinBtns[3]->click();
    SkinUnlockPnlCtrl& unlock = *w.skins->skinUnlockPnl;
    // No frame is run after the click: the choice and the panel are settled within the click
    // itself.
    EXPECT_EQ(w.skins->crntSkinID, 4) << "a locked skin is not chosen";
    ASSERT_TRUE(unlock.gameObject().activeSelf());
    EXPECT_EQ(unlock.crntSkinID, 3);
    EXPECT_EQ(unlock.conditionText->text(), "Clear stage 15");
    EXPECT_EQ(unlock.progressText->text(), "12 / 15");
    EXPECT_FLOAT_EQ(unlock.progressBar->value(), 12);
    EXPECT_FLOAT_EQ(unlock.progressBar->maxValue(), 15);
    EXPECT_EQ(unlock.skinRawImg->texture(), w.skins->getSkinImage(3));
    w.step();
    unlock.closeBtn->click();
    EXPECT_FALSE(unlock.gameObject().activeSelf());
    // With the panel closed no skin is pending, which is written as -1.
    EXPECT_EQ(unlock.crntSkinID, -1);
    // Once its stage is reached the skin is offered instead.
    w.skins->showSkinUnlockPnl(2);
    // Skin 2 unlocks at stage 10, which stage 12 has already passed, so the call that opened a
    // panel for skin 3 now leads to the offer.
    EXPECT_FALSE(unlock.gameObject().activeSelf());
    EXPECT_TRUE(w.skins->offerSkinPanel->activeSelf());
    EXPECT_EQ(w.skins->crntOfferedSkinID, 2);
}

TEST(SkinScreen, ASkinEarnedOnItsUnlockPanelIsPresentedOverThePanelAndTakesTheTap) {
    ScreenWorld w({}, 1);
    w.skins->showSkinPanel();
    w.step();
    w.skins->skinBtns[1]->click();
    w.step();
    // Called directly, as though the rewarded video had just finished; no ad is played in the
    // test.
    w.skins->unlockSkinRewardAdComplete();
    w.step();
    ASSERT_TRUE(w.skins->newSkinPanel->activeSelf());
    ASSERT_TRUE(w.skins->skinUnlockPnl->gameObject().activeSelf()) << "the unlock panel stays open under it";
    GameObject* ok = w.world.find("PopupCanvas/NewSkinPanel/SafeArea/Card/OkBtn");
    ASSERT_TRUE(ok);
    // The middle of the button is used as the tap point. The screen is set to 1080 by 1920 with
    // one canvas unit to a pixel, so the rectangle needs no scaling.
    const ui::UiRect r = ui::rectOf(*ok).screenRect();
    const ui::UiHit hit = ui::raycastUi(w.world, {r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_TRUE(hit);
    // The topmost graphic may be a child of the button, such as its label, so the parents are
    // climbed until the button is met. If the hit belongs to something else the climb ends at null
    // and the check fails.
    const GameObject* o = &hit.graphic->gameObject();
    while (o && o != ok) o = o->parent();
    EXPECT_EQ(o, ok) << "hit " << hit.graphic->gameObject().path();
}

TEST(SkinScreen, ALockedAnimalShowsItsAdProgressFillingOverHalfASecond) {
    ScreenWorld w({{"ANIMAL_SKIN_2_ADCOUNT", 2}});
    w.skins->showSkinPanel();
    SkinDisplayCtrlUGUI& b = *w.skins->animalSkinBtns[2];
    EXPECT_TRUE(b.Info->activeSelf());
    EXPECT_EQ(b.infoText->text(), "2 / 4");
    EXPECT_FLOAT_EQ(b.infoBar->maxValue(), 4);
    w.simulate(0.25);
    // Halfway through the fill only the bounds are checked, 0 and 2, so the test does not depend
    // on the shape of the easing. At 0.6 s in all, the bar must stand at 2 exactly.
    EXPECT_GT(b.infoBar->value(), 0);
    EXPECT_LT(b.infoBar->value(), 2);
    w.simulate(0.35);
    EXPECT_FLOAT_EQ(b.infoBar->value(), 2);
    EXPECT_FALSE(w.skins->animalSkinBtns[0]->Info->activeSelf()) << "the free animal shows no progress";
}

TEST(SkinScreen, TheDrawButtonShowsThePriceAndGoesOnceEveryCharacterIsUnlocked) {
    ScreenWorld w({{"COIN_NUM", 5000}});
    w.skins->showSkinPanel();
    w.step();
    EXPECT_EQ(w.panel().gachaCostText->text(), "200");
    EXPECT_EQ(w.panel().coinText->text(), "5000");
    // The first draw costs 200, leaving 4800 of the 5000 coins, and raises the next price to 300.
    // Both texts must change within the click, since no frame is run before they are read.
    w.panel().gachaBtn->click();
    EXPECT_EQ(w.panel().gachaCostText->text(), "300");
    EXPECT_EQ(w.panel().coinText->text(), "4800");
    // An empty list of exceptions unlocks all 24 characters. The screen is then shown again so
    // that its buttons are brought up to date.
    w.unlockAllBut({});
    w.skins->showSkinPanel();
    EXPECT_FALSE(w.panel().gachaBtn->gameObject().activeSelf());
    EXPECT_FALSE(w.panel().freeGachaBtn->gameObject().activeSelf());
}

TEST(SkinScreen, TheAnimalTabGlidesTheCameraDownAndBackRestartsTheStageWithTheCameraHome) {
    ScreenWorld w({}, 3);
    Transform& cam = w.stage->mainCam->transform();
    // Kept only to compare addresses; it must not be dereferenced after the restart, which
    // replaces the stage.
    const StageCtrl* before = w.stage->crntStage.get();
    w.skins->showSkinPanel();
    w.step();
    w.panel().tabAnimalBtn->click();
    EXPECT_FALSE(w.panel().CharacterSkin->activeSelf());
    EXPECT_TRUE(w.panel().AnimalSkin->activeSelf());
    w.simulate(0.2);
    EXPECT_LT(cam.localPosition().y, 1.4f);
    EXPECT_GT(cam.localPosition().y, -7.0f) << "still gliding";
    // Back is pressed while the camera is still on its way down, so a glide left running would
    // show as a height other than 1.4.
    w.panel().backBtn->click();
    w.step(2);
    EXPECT_FLOAT_EQ(cam.localPosition().y, 1.4f) << "home at once";
    EXPECT_FALSE(w.panel().gameObject().activeSelf());
    EXPECT_TRUE(w.stage->Stage->activeSelf());
    EXPECT_FALSE(w.skins->Skin->activeSelf());
    EXPECT_TRUE(w.panel().CharacterSkin->activeSelf()) << "reopens on the character tab";
    EXPECT_EQ(w.stage->crntStageID, 3);
    EXPECT_NE(w.stage->crntStage.get(), before) << "the stage was built afresh";
    EXPECT_TRUE(w.stage->crntStage);
}

TEST(SkinScreen, TheOpenTabsCardHidesTheSceneUnderItAndTheStageViewHidesNone) {
    ScreenWorld w;
    // Collects into a new list on every call, because the covers change with each tab and panel
    // that opens or closes.
    auto covers = [&] {
        std::vector<Rect> out;
        ui::collectSceneCovers(w.world, out);
        return out;
    };
    EXPECT_TRUE(covers().empty()) << "the stage view shows all of its scene";
    w.skins->showSkinPanel();
    w.step();
    const std::vector<Rect> open = covers();
    ASSERT_EQ(open.size(), 2u) << "one card: across and down its rounded corners";
    // Within the card, clear of its corners: the room shows round it, above and below.
    const ui::UiRect card = ui::rectOf(*w.panel().CharacterSkin->findChild("Card")).screenRect();
    // Two crossing rectangles leave the rounded corners out. Each must stay inside the card, with
    // 0.01 allowed for float rounding on the far edges, and still take up more than four fifths of
    // its area.
    for (const Rect& r : open) {
        EXPECT_GE(r.x, card.x);
        EXPECT_GE(r.y, card.y);
        EXPECT_LE(r.x + r.width, card.x + card.width + 0.01f);
        EXPECT_LE(r.y + r.height, card.y + card.height + 0.01f);
        EXPECT_GT(r.width * r.height, 0.8f * card.width * card.height);
    }
    w.panel().tabAnimalBtn->click();
    w.step();
    EXPECT_EQ(covers().size(), 2u) << "the animal tab's card";
    w.panel().backBtn->click();
    w.step(2);
    EXPECT_TRUE(covers().empty()) << "closed, nothing is left hiding the stage";
}

TEST(NextUnlockPanel, FillsByTheClearedStageAndOffersTheSkinAtItsUnlockStage) {
    struct Case {
        int cleared;  // shown stage number
        int skin, max;
        // The bar runs from the stage before to the one just cleared, counted from where the
        // skin's stretch begins. Skin 2 unlocks at 10 with a stretch of 5, so clearing 7 fills
        // from 6 - 5 = 1 to 7 - 5 = 2. Clearing 10 fills from 4 to 5, the end of the stretch, and
        // brings the offer.
        float from, to;
        const char* unlockText;
        bool offer;
    } cases[] = {
        {7, 2, 5, 1, 2, "10", false},  {10, 2, 5, 4, 5, "10", true},     {41, 9, 10, 0, 1, "50", false},
        {50, 9, 10, 9, 10, "50", true}, {190, 23, 10, 9, 10, "190", true},
    };
    for (const Case& c : cases) {
        // The table holds shown stage numbers, which begin at 1, while the start stage is an index
        // from 0.
        ScreenWorld w({}, c.cleared - 1);
        GameObject& clear = *w.stage->clearPanel;
        clear.setActive(true);
        GameObject& host = w.world.createObject("NextUnlock");
        NextUnlockPnlCtrl& next = host.addComponent<NextUnlockPnlCtrl>();
        GameObject& barObj = w.world.createObject("Bar");
        ui::Slider& bar = barObj.addComponent<ui::Slider>();
        next.progressBar = bar.refAs<ui::Slider>();
        ui::Button& cont = w.world.createObject("Continue").addComponent<ui::Button>();
        // The bare stage manager of this world has no continue button, so the test supplies the
        // one that the panel locks and releases.
        w.stage->continueBtn = cont.refAs<ui::Button>();
        next.showPanel();
        EXPECT_TRUE(host.activeSelf()) << c.cleared;
        EXPECT_FALSE(cont.interactable()) << "continue waits for the fill";
        EXPECT_FLOAT_EQ(bar.maxValue(), c.max) << c.cleared;
        EXPECT_FLOAT_EQ(bar.value(), c.from) << c.cleared;
        w.simulate(0.5);
        // After 0.5 s the fill is still running, and after 1.1 s it is over. The button and the
        // offer must both wait for its end.
        EXPECT_FALSE(cont.interactable());
        EXPECT_FALSE(w.skins->offerSkinPanel->activeSelf());
        w.simulate(0.6);
        EXPECT_FLOAT_EQ(bar.value(), c.to) << c.cleared;
        EXPECT_TRUE(cont.interactable()) << c.cleared;
        EXPECT_EQ(w.skins->offerSkinPanel->activeSelf(), c.offer) << c.cleared;
        if (c.offer) {
            EXPECT_EQ(w.skins->crntOfferedSkinID, c.skin);
        }
    }
}

TEST(NextUnlockPanel, PastTheLastProgressSkinItHidesAndLeavesContinueAlone) {
    ScreenWorld w({}, 190);  // shown stage 191
    GameObject& host = w.world.createObject("NextUnlock");
    NextUnlockPnlCtrl& next = host.addComponent<NextUnlockPnlCtrl>();
    ui::Button& cont = w.world.createObject("Continue").addComponent<ui::Button>();
    w.stage->continueBtn = cont.refAs<ui::Button>();
    next.showPanel();
    EXPECT_FALSE(host.activeSelf());
    // No fill runs here, so nothing would release the button again if the panel had locked it.
    EXPECT_TRUE(cont.interactable());
}

TEST(NextUnlockPanel, ARestartDuringTheFillMakesNoOffer) {
    ScreenWorld w({}, 9);  // shown stage 10: skin 2's unlock stage
    w.stage->clearPanel->setActive(true);
    GameObject& host = w.world.createObject("NextUnlock");
    NextUnlockPnlCtrl& next = host.addComponent<NextUnlockPnlCtrl>();
    ui::Slider& bar = w.world.createObject("Bar").addComponent<ui::Slider>();
    next.progressBar = bar.refAs<ui::Slider>();
    next.showPanel();
    w.simulate(0.3);
    // The restart comes 0.3 s into the fill. The second that follows takes the time past the 1.1 s
    // by which the same stage makes its offer in the table above, so a fill that outlived the
    // restart would be noticed.
    w.stage->restartStage(true, false);
    w.simulate(1);
    EXPECT_FALSE(w.skins->offerSkinPanel->activeSelf());
}

}  // namespace
}  // namespace tumble
