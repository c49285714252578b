// The coin draw and its price, the free draw's cool-down, the offer, the animal ad counts,
// the routing of each rewarded ad to what it was shown for, and what a kill leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/platform/sqlite_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/skins/skin_display_ctrl_ugui.h"
#include "game/skins/skin_panel_ctrl.h"
#include "game/skins/skin_unlock_pnl_ctrl.h"
#include "tests/game/skins/skin_world.h"

namespace tumble {
namespace {

using test::DiskPreferences;
using test::SkinWorld;
using Kind = PendingReward::Kind;

int diskInt(const DiskPreferences::Snapshot& s, const std::string& key) { return DiskPreferences::intIn(s, key); }

TEST(SkinGacha, ThePriceIsAHundredPerUnlockedCharacterPlusAHundred) {
    SkinWorld w;
    // One world serves all rows, so the counts must rise from row to row. The first row unlocks
    // skin 0 again, which is already free, and the price stays 1 * 100 + 100 = 200: a repeated
    // unlock is not counted twice.
    const std::pair<int, int> cases[] = {{1, 200}, {2, 300}, {5, 600}, {24, 2500}};
    for (auto [unlocked, price] : cases) {
        for (int k = 0; k < unlocked; ++k) w.skins->unlockSkin(k);
        EXPECT_EQ(w.skins->getGachaCost(), price) << unlocked << " unlocked";
    }
}

TEST(SkinGacha, ABalanceEqualToThePriceBuysALockedSkinWhichBecomesCurrentAndIsPresented) {
    // Exactly the first price, with one character unlocked: 1 * 100 + 100.
    SkinWorld w({{"COIN_NUM", 200}});
    ASSERT_TRUE(w.skins->checkGachaBadge());
    ASSERT_TRUE(w.skins->getRandomSkin());
    const int drawn = w.skins->crntSkinID;
    // Skin 0 is already unlocked, so the draw cannot return it.
    EXPECT_NE(drawn, 0);
    EXPECT_TRUE(w.skins->checkSkinIsUnlocked(drawn));
    EXPECT_EQ(w.skins->coinNum, 0);
    EXPECT_TRUE(w.skins->newSkinPanel->activeSelf());
    ASSERT_EQ(w.skins->newSkinContainer->childCount(), 1u);
    EXPECT_EQ(w.skins->newSkinContainer->child(0).name(), "char" + std::to_string(drawn));
    EXPECT_EQ(w.skins->getGachaCost(), 300) << "the next draw costs more";
    // No coins are left against a price of 300, so the badge goes out.
    EXPECT_FALSE(w.skins->checkGachaBadge());
    w.skins->hideNewSkinPnl();
    // The presented model is counted after a frame, once its removal has taken effect.
    w.step();
    EXPECT_EQ(w.skins->newSkinContainer->childCount(), 0u);
}

TEST(SkinGacha, TooFewCoinsOrNoLockedSkinDrawsNothingAndSpendsNothing) {
    {
        // One coin short of the first price of 200.
        SkinWorld w({{"COIN_NUM", 199}});
        EXPECT_FALSE(w.skins->getRandomSkin());
        EXPECT_EQ(w.skins->coinNum, 199);
        EXPECT_EQ(w.unlockedCount(), 1);
        EXPECT_FALSE(w.skins->newSkinPanel->activeSelf());
    }
    // Far above the price with all 24 unlocked, 2500, so the refusal can only come from there
    // being no locked skin.
    SkinWorld w({{"COIN_NUM", 100000}});
    w.unlockAllBut({});
    EXPECT_FALSE(w.skins->getRandomSkin());
    EXPECT_EQ(w.skins->coinNum, 100000);
    EXPECT_FALSE(w.skins->checkGachaBadge());
    // -1 means there is nothing left to draw, so callers must test for it before using the id.
    EXPECT_EQ(w.skins->getNewRandomSkinID(), -1);
}

TEST(SkinGacha, DrawsOnlyLockedSkinsAndEveryOneOfThem) {
    SkinWorld w;
    w.unlockAllBut({4, 11, 23});
    std::set<int> seen;
    // With three candidates, 200 picks make missing one of them very unlikely. The exact set also
    // shows that a pick by itself unlocks nothing: otherwise the candidates would run out and -1
    // would turn up in the set.
    for (int i = 0; i < 200; ++i) seen.insert(w.skins->getNewRandomSkinID());
    EXPECT_EQ(seen, (std::set<int>{4, 11, 23}));
}

TEST(SkinGacha, TheFreeDrawWaitsAnHourOnLocalSecondsAndTheReadySecondStillWaits) {
    SkinWorld w({}, -1, 5000);
    EXPECT_TRUE(w.skins->GachaIsReady()) << "never used";
    EXPECT_EQ(w.skins->gachaSecondsLeft(), 0);
    // Calls the completion directly, with no ad shown. The ready time is stored as 5000 + 3600 =
    // 8600.
    w.skins->randomGachaRewardAdComplete();
    EXPECT_EQ(w.unlockedCount(), 2) << "a free draw unlocks one skin";
    EXPECT_EQ(w.skins->coinNum, 0);
    EXPECT_EQ(w.prefs->getString("GACHA_READY_TIME", ""), "8600");
    // The comparison is strict: at 8600 the draw still waits, and 8601 is the first ready second.
    const std::pair<std::int64_t, bool> cases[] = {{5001, false}, {8599, false}, {8600, false}, {8601, true}};
    for (auto [now, ready] : cases) {
        w.clock->set(now);
        EXPECT_EQ(w.skins->GachaIsReady(), ready) << "at " << now;
        // The countdown and the ready test must agree, so at 8600 the seconds left cannot yet be
        // 0.
        EXPECT_EQ(w.skins->gachaSecondsLeft() == 0, ready) << "at " << now;
    }
    EXPECT_TRUE(w.log.contains("readyTime:8600 crntTime:8601"));
}

TEST(SkinGacha, TheFreeDrawButtonIsOffDuringTheCoolDownAndComesBackWhenReady) {
    SkinWorld w({}, -1, 5000);
    w.skins->showSkinPanel();
    w.step();
    ui::Button& free = *w.skins->skinPanel->freeGachaBtn;
    EXPECT_TRUE(free.interactable());
    w.skins->randomGachaRewardAdComplete();
    // Simulated time lets the panel refresh its button. The local clock does not move with it and
    // stays at 5000.
    w.simulate(1.5);
    EXPECT_FALSE(free.interactable());
    // 8601 - 5000 = 3601 s, which is 60 minutes and 1 second.
    EXPECT_EQ(w.skins->skinPanel->freeGachaText->text(), "60:01") << "ready from the second after 8600";
    w.clock->set(8601);
    w.simulate(1.5);
    EXPECT_TRUE(free.interactable());
    EXPECT_EQ(w.skins->skinPanel->freeGachaText->text(), "FREE");
}

TEST(SkinAnimals, TheFourthCreditedAdUnlocksAndPresentsTheAnimalTheFirstThreeOnlyCount) {
    SkinWorld w;
    for (int ad = 1; ad <= 4; ++ad) {
        // The pending reward is set again for each ad, because crediting one uses it up.
        w.skins->showRewardedAdFor({Kind::AnimalAd, 2});
        w.skins->rewardedAdEarned();
        // The count keeps its fourth step when the unlock comes; it is not reset to 0.
        EXPECT_EQ(w.skins->getAnimalAdCount(2), ad);
        EXPECT_EQ(w.skins->checkAnimalSkinIsUnlocked(2), ad == 4) << "after ad " << ad;
        EXPECT_EQ(w.skins->newAnimalSkinPanel->activeSelf(), ad == 4);
    }
    EXPECT_EQ(w.skins->crntAnimalSkinID, 0) << "unlocked, not chosen";
    ASSERT_EQ(w.skins->newAnimalSkinContainer->childCount(), 1u);
    EXPECT_EQ(w.skins->newAnimalSkinContainer->child(0).name(), "animal2");
}

TEST(SkinAnimals, ATapOnALockedAnimalAsksForAnAdAndALaterTapOnAnotherTakesTheCredit) {
    SkinWorld w;
    w.skins->animalSkinBtns[1]->click();
    EXPECT_TRUE(w.log.contains("Skin is locked."));
    EXPECT_EQ(w.skins->pendingAnimalSkinID(), 1);
    w.skins->animalSkinBtns[3]->click();
    // There is a single pending slot. The second tap replaces animal 1 with animal 3, so the one
    // credit below goes to 3 and animal 1 stays at 0.
    EXPECT_EQ(w.skins->pendingReward(), (PendingReward{Kind::AnimalAd, 3}));
    w.skins->rewardedAdEarned();
    EXPECT_EQ(w.skins->getAnimalAdCount(1), 0);
    EXPECT_EQ(w.skins->getAnimalAdCount(3), 1);
    // -1 means no animal is waiting for an ad; the credit has emptied the slot.
    EXPECT_EQ(w.skins->pendingAnimalSkinID(), -1);
    // An unlocked animal is chosen by its tap, and the stage's enemy and theme follow.
    w.skins->animalSkinBtns[0]->click();
    EXPECT_EQ(w.skins->crntAnimalSkinID, 0);
}

TEST(SkinRewardedAds, EachEarnedRewardCreditsOnlyWhatItsAdWasShownForAndOnlyOnce) {
    SkinWorld w({}, 7);
    // Shown for an offer: the offered character, never an animal.
    w.skins->showOfferSkinPanel(2);
    // The button itself records the offer as the pending reward, so the test does not call
    // showRewardedAdFor here.
    w.skins->offerSkinGetBtnPressed();
    w.skins->rewardedAdEarned();
    w.skins->rewardedAdEarned();  // a repeated event for the same ad
    EXPECT_TRUE(w.skins->checkSkinIsUnlocked(2));
    EXPECT_EQ(w.skins->crntSkinID, 2);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(w.skins->getAnimalAdCount(a), 0);
    EXPECT_TRUE(w.log.contains("rewarded ad earned with no reward pending: nothing credited"));
    // Shown for an animal: one count, no character.
    w.skins->showRewardedAdFor({Kind::AnimalAd, 1});
    w.skins->rewardedAdEarned();
    EXPECT_EQ(w.skins->getAnimalAdCount(1), 1);
    // Still the free skin 0 and the offered skin 2: the animal's ad added no character.
    EXPECT_EQ(w.unlockedCount(), 2);
    // Shown for the unlock panel: its character.
    w.skins->showSkinUnlockPnl(20);
    // The panel keeps the id it was opened for, and the ad below is shown for that same id.
    ASSERT_EQ(w.skins->skinUnlockPnl->crntSkinID, 20);
    w.skins->showRewardedAdFor({Kind::UnlockPanel, 20});
    w.skins->rewardedAdEarned();
    EXPECT_TRUE(w.skins->checkSkinIsUnlocked(20));
    EXPECT_EQ(w.skins->getAnimalAdCount(1), 1);
}

TEST(SkinRewardedAds, AnAdThatPaysNothingCreditsNothingAndSaysSo) {
    SkinWorld w;
    w.skins->showRewardedAdFor({Kind::AnimalAd, 2});
    w.skins->rewardedAdFailed("Video closed early");
    // The failure has already cleared the pending reward, so an earned event arriving after it
    // finds nothing to credit.
    w.skins->rewardedAdEarned();
    EXPECT_EQ(w.skins->getAnimalAdCount(2), 0);
    EXPECT_TRUE(w.skins->noticePanel->activeSelf());
    // The notice is the reason passed in, followed by a fixed ending.
    EXPECT_EQ(w.skins->noticeText->text(), "Video closed early: no reward");
    w.simulate(3);
    EXPECT_FALSE(w.skins->noticePanel->activeSelf());
}

TEST(SkinOffer, AcceptingReplaysTheStageInTheNewSkinAndDismissingGoesOn) {
    {
        SkinWorld w({}, 9);
        w.skins->showOfferSkinPanel(2);
        EXPECT_TRUE(w.skins->offerSkinPanel->activeSelf());
        ASSERT_EQ(w.skins->newSkinContainer->childCount(), 1u) << "the offered character stands on the panel";
        // Accepting an offer ends in a stage restart, so the stage id must still be 9 after the
        // step. Dismissing it, in the next block, moves on from 9 to 10.
        w.skins->showRewardedAdFor({Kind::Offer, 2});
        w.skins->rewardedAdEarned();
        w.step();
        EXPECT_EQ(w.stage->crntStageID, 9) << "the same stage again";
        EXPECT_EQ(w.skins->crntSkinID, 2);
        EXPECT_FALSE(w.skins->offerSkinPanel->activeSelf());
        EXPECT_TRUE(w.skins->newSkinPanel->activeSelf());
    }
    {
        SkinWorld w({}, 9);
        w.skins->showOfferSkinPanel(2);
        w.skins->hideOfferSkinPnl();
        w.step();
        EXPECT_EQ(w.stage->crntStageID, 10) << "on to the next stage";
        EXPECT_FALSE(w.skins->checkSkinIsUnlocked(2));
        EXPECT_EQ(w.skins->newSkinContainer->childCount(), 0u);
    }
    {
        SkinWorld w({}, 9);
        // With the skin screen opened first, the offer was not reached from the end of a stage, so
        // closing it must not advance the stage.
        w.skins->showSkinPanel();
        w.skins->showOfferSkinPanel(2);
        w.skins->hideOfferSkinPnl();
        EXPECT_EQ(w.stage->crntStageID, 9) << "from the skin screen the offer only closes";
    }
    SkinWorld w;
    // -1 is also what the random pick returns when no skin is locked. The offer then logs a line
    // and opens no panel.
    w.skins->showOfferSkinPanel(-1);
    EXPECT_FALSE(w.skins->offerSkinPanel->activeSelf());
    EXPECT_TRUE(w.log.contains("No more character."));
}

TEST(SkinOffer, AnOfferOfAnUnlockedSkinIsStillShownAndSelectsItAgain) {
    SkinWorld w({{"SKIN_3_UNLOCKED", 1}, {"SKIN_CURRENT", 0}});
    w.skins->showOfferSkinPanel(3);
    EXPECT_TRUE(w.skins->offerSkinPanel->activeSelf());
    // Being unlocked already does not stop the reward from making skin 3 the current one.
    w.skins->offerSkinRewardAdComplete();
    EXPECT_EQ(w.skins->crntSkinID, 3);
}

// A kill can come between any two writes; what reaches the disk is what a save wrote. Every
// saved picture must be whole: the price paid with the skin it bought, a count with the
// unlock it earns.
TEST(SkinKill, EverySavedMomentOfADrawOrAnAdCreditIsWhole) {
    // The first price of 200 leaves 100 coins, and animal 1 stands one ad short of the four it
    // needs.
    SkinWorld w({{"COIN_NUM", 300}, {"ANIMAL_SKIN_1_ADCOUNT", 3}});
    // Marks where the draw's own saves begin, so saves made at start-up are not judged.
    const size_t before = w.prefs->history.size();
    ASSERT_TRUE(w.skins->getRandomSkin());
    const int drawn = w.skins->crntSkinID;
    for (size_t i = before; i < w.prefs->history.size(); ++i) {
        const auto& s = w.prefs->history[i];
        const bool paid = diskInt(s, "COIN_NUM") == 100, got = diskInt(s, "SKIN_" + std::to_string(drawn) + "_UNLOCKED") == 1;
        // Both false is a save from before the draw and both true is one from after it. One
        // without the other would be a price paid for nothing or a skin got for free.
        EXPECT_EQ(paid, got) << "save " << i << ": coins and skin part ways";
        if (got) {
            EXPECT_EQ(diskInt(s, "SKIN_CURRENT"), drawn);
        }
    }
    const size_t credit = w.prefs->history.size();
    w.skins->showRewardedAdFor({Kind::AnimalAd, 1});
    w.skins->rewardedAdEarned();
    // Without this, a credit that saved nothing would pass, since the loop below would have no
    // entries to check.
    ASSERT_GT(w.prefs->history.size(), credit);
    for (size_t i = credit; i < w.prefs->history.size(); ++i) {
        const auto& s = w.prefs->history[i];
        // A fourth count on disk without the unlock would be a torn credit, and so would an unlock
        // without the count.
        EXPECT_EQ(diskInt(s, "ANIMAL_SKIN_1_ADCOUNT") == 4, diskInt(s, "ANIMAL_SKIN_1_UNLOCKED") == 1) << "save " << i;
    }
    // Relaunched from what the kill left: nothing lost, nothing twice.
    const auto disk = w.killed();
    // The first manager is destroyed, with a frame to carry it out, before the second world builds
    // its own, so the two do not live side by side.
    w.world.destroy(w.skins->gameObject());
    w.step();
    SkinWorld again(disk);
    EXPECT_EQ(again.skins->coinNum, 100);
    EXPECT_EQ(again.skins->crntSkinID, drawn);
    // The free skin and the drawn one.
    EXPECT_EQ(again.unlockedCount(), 2);
    EXPECT_EQ(again.skins->getAnimalAdCount(1), 4);
    EXPECT_TRUE(again.skins->checkAnimalSkinIsUnlocked(1));
    EXPECT_EQ(again.skins->pendingReward(), PendingReward{}) << "a pending ad is not carried over";
}

// The same on the real store: a fresh process opening the file after the draw.
TEST(SkinKill, ADrawIsOnDiskWhenItReturns) {
    // The process id in the name keeps test runs at the same time out of each other's file.
    const std::string dir = ::testing::TempDir() + "skin_kill_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/prefs.sqlite";
    RecordingLog log;
    std::string error;
    int drawn = -1;
    {
        test::TestWorld t;
        auto prefs = SqlitePreferences::open(path, log, &error);
        ASSERT_TRUE(prefs) << error;
        // The first price exactly, so a completed draw must leave 0 on disk. It is saved now so
        // that the balance is stored before the manager starts.
        prefs->setInt("COIN_NUM", 200);
        prefs->save();
        t.world.addService<Preferences>(std::move(prefs));
        // A fixed seed makes the draw repeatable, though the checks use whichever skin was drawn.
        t.world.addService<Random>(std::make_unique<Random>(3));
        // Filled in by the scene body when the scene is built, and so not to be used before then.
        SkinManager* m = nullptr;
        t.world.loadScene({"S", [&m](World& w) {
                               m = &w.createObject("SkinManager").addComponent<SkinManager>();
                               // Bare templates suffice, as this test looks at stored values and
                               // not at models.
                               for (int k = 0; k < 24; ++k)
                                   m->skinList.push_back(makeTemplate("c" + std::to_string(k), [](GameObject&) {}));
                           }});
        t.step();
        ASSERT_TRUE(m->getRandomSkin());
        drawn = m->crntSkinID;
        // The process dies here: the store is never closed cleanly.
        auto* leaked = t.world.service<Preferences>();
        (void)leaked;
    }
    // A second store on the same file, so the values come from what was written there. The test
    // calls no save of its own after the draw.
    auto reopened = SqlitePreferences::open(path, log, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->getInt("COIN_NUM", -1), 0);
    EXPECT_EQ(reopened->getInt("SKIN_" + std::to_string(drawn) + "_UNLOCKED", 0), 1);
    EXPECT_EQ(reopened->getInt("SKIN_CURRENT", -1), drawn);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble
