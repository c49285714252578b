// The catalogue's keys, start-up and fallbacks, the wallet, and the stage-progress table.
#include <gtest/gtest.h>

#include "tests/game/skins/skin_world.h"

namespace tumble {
namespace {

using test::DiskPreferences;
using test::SkinWorld;

TEST(SkinCatalogue, AFreshInstallStartsOnTheFreeSkinsWithNoCoinsAndSavesTheirUnlocks) {
    SkinWorld w;
    EXPECT_EQ(w.skins->crntSkinID, 0);
    EXPECT_EQ(w.skins->crntAnimalSkinID, 0);
    EXPECT_EQ(w.skins->coinNum, 0);
    // Read from the disk picture, not through getInt, which shows that the unlocks were saved and
    // not merely set.
    EXPECT_EQ(DiskPreferences::intIn(w.prefs->disk, "SKIN_0_UNLOCKED"), 1);
    EXPECT_EQ(DiskPreferences::intIn(w.prefs->disk, "ANIMAL_SKIN_0_UNLOCKED"), 1);
    EXPECT_EQ(w.unlockedCount(), 1);
    EXPECT_TRUE(w.skins->hasNewSkin());
}

TEST(SkinCatalogue, TheStartingUnlockTestsThatTheKeyExistsNotItsValue) {
    // 2 is neither absent nor 1. Start-up writes the unlock only when the key is missing, so the 2
    // stays, and the unlock check does not accept it.
    SkinWorld w({{"SKIN_0_UNLOCKED", 2}});
    EXPECT_EQ(w.prefs->getInt("SKIN_0_UNLOCKED", -1), 2) << "left alone";
    EXPECT_FALSE(w.skins->checkSkinIsUnlocked(0));
}

TEST(SkinCatalogue, StoredSkinsOutsideTheCatalogueFallBackToTheFreeOnesWithALogLine) {
    // One id lies past the end of the catalogue and one below zero, so both bounds are tried.
    SkinWorld w({{"SKIN_CURRENT", 99}, {"ANIMAL_SKIN_CURRENT", -3}});
    EXPECT_EQ(w.skins->crntSkinID, 0);
    EXPECT_EQ(w.skins->crntAnimalSkinID, 0);
    EXPECT_TRUE(w.log.contains("stored character skin 99 is not in the catalogue: using skin 0"));
    EXPECT_TRUE(w.log.contains("stored animal skin -3 is not in the catalogue: using skin 0"));
    ASSERT_EQ(w.skins->crntSkinContainer->childCount(), 1u) << "the preview is the free skin";
    EXPECT_EQ(w.skins->crntSkinContainer->child(0).name(), "char0");
}

TEST(SkinCatalogue, ChangingTheSkinWithoutSavingLeavesTheNextLaunchOnTheStoredOne) {
    DiskPreferences::Snapshot disk;
    {
        SkinWorld w({{"SKIN_CURRENT", 2}});
        w.skins->changeSkin(5, false);
        // A frame is run before the previews are counted, so that the old one has had time to go.
        w.step();
        EXPECT_EQ(w.skins->crntSkinID, 5);
        ASSERT_EQ(w.skins->crntSkinContainer->childCount(), 1u) << "the old preview is gone";
        EXPECT_EQ(w.skins->crntSkinContainer->child(0).name(), "char5");
        // killed() hands back what the disk holds, and the next SkinWorld starts from it. The
        // unsaved 5 must be missing from it.
        disk = w.killed();
    }
    {
        SkinWorld w(disk);
        EXPECT_EQ(w.skins->crntSkinID, 2);
        w.skins->changeSkin(7, true);
        disk = w.killed();
    }
    EXPECT_EQ(SkinWorld(disk).skins->crntSkinID, 7);
}

TEST(SkinWallet, SpendsOnlyWhatTheBalanceCoversAndStoresEveryChange) {
    // A price equal to the balance is covered, and so is 0 for 0. A refused purchase leaves both
    // the balance and the stored value as they were.
    struct Case {
        int balance, price;
        bool spent;
        int after;
    } cases[] = {{100, 100, true, 0}, {99, 100, false, 99}, {250, 200, true, 50}, {0, 0, true, 0}};
    for (const Case& c : cases) {
        SkinWorld w({{"COIN_NUM", c.balance}});
        EXPECT_EQ(w.skins->useCoin(c.price), c.spent) << c.balance << " for " << c.price;
        EXPECT_EQ(w.skins->coinNum, c.after);
        EXPECT_EQ(DiskPreferences::intIn(w.prefs->disk, "COIN_NUM"), c.after);
    }
    DiskPreferences::Snapshot disk;
    {
        SkinWorld w;
        w.skins->addStageClearCoin();
        disk = w.killed();
    }
    EXPECT_EQ(SkinWorld(disk).skins->coinNum, STAGE_CLEAR_COIN);
}

TEST(SkinProgress, SkinsComeEveryFiveStagesUpToSkinEightThenEveryTen) {
    // Up to skin 8 the stage is skin * 5. Beyond it the stage is 40 + (skin - 8) * 10, so skin 9
    // comes at 50 and skin 23 at 40 + 150 = 190.
    const std::pair<int, int> unlockStage[] = {{0, 0}, {1, 5}, {2, 10}, {8, 40}, {9, 50}, {10, 60}, {23, 190}};
    for (auto [skin, stage] : unlockStage) EXPECT_EQ(SkinManager::getSkinUnlockStage(skin), stage) << "skin " << skin;
    // The inverse of the table above: the first skin whose unlock stage is not below the shown
    // stage. Stage 5 still gives skin 1 and stage 6 gives skin 2. Past skin 23's stage 190 the
    // count simply runs on to 24, so a caller cannot take the result as a catalogue index
    // unchecked.
    const std::pair<int, int> next[] = {{1, 1},  {5, 1},  {6, 2},   {10, 2},  {36, 8},  {40, 8},
                                        {41, 9}, {50, 9}, {51, 10}, {181, 23}, {190, 23}, {191, 24}};
    for (auto [shown, skin] : next) EXPECT_EQ(SkinManager::nextUnlockSkinAt(shown), skin) << "stage " << shown;
    SkinWorld w({}, 40);  // shown stage 41
    EXPECT_EQ(w.skins->getDispCrntStageNum(), 41);
    // Shown stage 41 is just past skin 8's stage 40, so skin 9 at stage 50 is next.
    EXPECT_EQ(w.skins->getNextUnlockSkinID(), 9);
}

TEST(SkinCatalogue, AllUnlockedMeansNoNewSkin) {
    SkinWorld w;
    // The list names the skins to leave locked, so an empty one unlocks them all.
    w.unlockAllBut({});
    EXPECT_FALSE(w.skins->hasNewSkin());
}

}  // namespace
}  // namespace tumble
