// What the player sees when the disk refuses to keep their progress.
#include "game/services/unsaved_progress_notice.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/skins/skin_world.h"

namespace tumble {
namespace {

TEST(UnsavedProgressNotice, AFailedSaveSaysSoOnScreenForAMomentAndAGoodOneSaysNothing) {
    test::SkinWorld w({}, 3);
    noticeUnsavedProgress(true);
    EXPECT_FALSE(w.skins->noticePanel->activeSelf());
    noticeUnsavedProgress(false);
    ASSERT_TRUE(w.skins->noticePanel->activeSelf()) << "shown over whatever screen is up";
    EXPECT_EQ(w.skins->noticeText->text(), kUnsavedProgressText);
    w.simulate(3);
    EXPECT_FALSE(w.skins->noticePanel->activeSelf());
}

}  // namespace
}  // namespace tumble
