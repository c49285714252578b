/*
 * Checks that a preferences wrapper passes changes and reads through to the store it owns, and
 * runs its callback only after a save that succeeded. The test keeps a reference to the store
 * after handing it over, so it can switch refusal on and off beneath the wrapper.
 */
#include "engine/platform/synced_preferences.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/memory_preferences.h"

namespace tumble {
namespace {

// A store whose disk can be made to refuse writes.
class FlakyPreferences : public MemoryPreferences {
public:
    bool refuse = false;
    bool save() override { return refuse ? false : MemoryPreferences::save(); }
};

TEST(SyncedPreferences, EachCompletedSaveIsCarriedOnOnceAfterItsWrite) {
    auto inner = std::make_unique<FlakyPreferences>();
    // Taken before the move below, which leaves inner null.
    FlakyPreferences& store = *inner;
    std::vector<bool> flushes;  // whether the store still had unsaved changes at each flush
    SyncedPreferences prefs(std::move(inner), [&] { flushes.push_back(store.hasUnsavedChanges()); });

    prefs.setInt("STAGE_CURRNET", 3);
    EXPECT_EQ(store.getInt("STAGE_CURRNET", 0), 3) << "changes go straight to the store";
    EXPECT_TRUE(flushes.empty()) << "a change alone is not carried on";
    EXPECT_TRUE(prefs.save());
    // The callback records false because the store had already written its changes; called ahead
    // of the write, it would have recorded true.
    EXPECT_EQ(flushes, std::vector<bool>{false});

    store.refuse = true;
    prefs.setString("GACHA_READY_TIME", "100");
    EXPECT_FALSE(prefs.save());
    EXPECT_EQ(flushes.size(), 1u) << "a failed save is not carried on";
    store.refuse = false;
    EXPECT_TRUE(prefs.save()) << "its changes wait for the next save";
    EXPECT_EQ(flushes, (std::vector<bool>{false, false}));
    EXPECT_EQ(prefs.getString("GACHA_READY_TIME", ""), "100");
    prefs.deleteKey("GACHA_READY_TIME");
    EXPECT_FALSE(prefs.hasKey("GACHA_READY_TIME"));
}

}  // namespace
}  // namespace tumble
