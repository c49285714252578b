/*
 * Checks a preferences wrapper that tells a listener the result of each save, failed ones
 * included, and passes changes straight to the store it owns. The test acts through the wrapper
 * but looks at the store directly, and makes it refuse the second of three saves.
 */
#include "engine/platform/watched_preferences.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/memory_preferences.h"

namespace tumble {
namespace {

// A store whose disk can be made to refuse writes.
class RefusingPreferences : public MemoryPreferences {
public:
    bool refuse = false;
    bool save() override { return refuse ? false : MemoryPreferences::save(); }
};

TEST(WatchedPreferences, TheListenerHearsHowEverySaveWentAndChangesGoStraightThrough) {
    auto inner = std::make_unique<RefusingPreferences>();
    RefusingPreferences& store = *inner;
    std::vector<bool> heard;
    WatchedPreferences prefs(std::move(inner), [&](bool saved) { heard.push_back(saved); });

    prefs.setInt("COIN_NUM", 300);
    EXPECT_EQ(store.getInt("COIN_NUM", 0), 300);
    EXPECT_TRUE(heard.empty()) << "a change alone is not a save";
    EXPECT_TRUE(prefs.save());
    store.refuse = true;
    prefs.setString("GACHA_READY_TIME", "100");
    EXPECT_FALSE(prefs.save()) << "the store's answer is passed on";
    store.refuse = false;
    EXPECT_TRUE(prefs.save());
    // One entry per save, in call order: accepted, refused, accepted. The two set calls add none.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(store.hasUnsavedChanges()) << "the refused change went with the next save";
    prefs.deleteKey("GACHA_READY_TIME");
    EXPECT_FALSE(store.hasKey("GACHA_READY_TIME"));
}

}  // namespace
}  // namespace tumble
