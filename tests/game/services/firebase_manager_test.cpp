// The launch-day tracker on an injected local clock.
#include <gtest/gtest.h>

#include "engine/platform/local_clock.h"
#include "engine/platform/memory_preferences.h"
#include "game/services/firebase_manager.h"
#include "tests/support/test_world.h"

namespace tumble {
namespace {

constexpr std::int64_t kDay = 86400;

// Gives each test a world with in-memory preferences and a clock that starts at second 1000 and
// moves only when a test sets it. The day reports land in hooks as pairs, the day count first.
struct Tracker : ::testing::Test {
    test::TestWorld tw;
    Preferences& prefs = tw.world.addService<Preferences>(std::make_unique<MemoryPreferences>());
    FakeLocalClock& clock =
        static_cast<FakeLocalClock&>(tw.world.addService<LocalClock>(std::make_unique<FakeLocalClock>(1000)));
    std::vector<std::pair<int, int>> hooks;

    /// Creates the tracker and runs its first frame (its start-up check).
    FirebaseManager& launch() {
        // The hook goes in before the step, so a report made by the start-up check is caught as
        // well.
        auto& f = tw.world.createObject("FirebaseManager").addComponent<FirebaseManager>();
        f.dayCountHook = [this](int d, int s) { hooks.push_back({d, s}); };
        tw.step();
        return f;
    }
    // Drains the log: each call returns what was written since the last one, so a test can compare
    // exact lines per action.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : tw.log.lines()) out.push_back(l.text);
        tw.log.clear();
        return out;
    }
};

TEST_F(Tracker, CountsWholeDaysSinceTheFirstLaunchAndReportsDaysOneAndSeven) {
    FirebaseManager& f = launch();
    EXPECT_EQ(lines(), (std::vector<std::string>{"初回起動"}));
    EXPECT_EQ(prefs.getString("FIRST_LAUNCH_TIME", ""), "1000");
    EXPECT_EQ(prefs.getInt("LOGGING_DAYS", -1), 0);

    // Elapsed time runs from the first launch at 1000, not from the row before. Days are whole:
    // 86399 s is still day 0 and 86400 s is day 1. The rows must stay in order, because changed
    // compares with the count the previous row stored.
    struct Check {
        std::int64_t elapsed;
        int days;
        bool changed;
        bool hook;
    } checks[] = {
        {kDay - 1, 0, false, false}, {kDay, 1, true, true},      {kDay + 5, 1, false, false},
        {2 * kDay, 2, true, false},  {5 * kDay, 5, true, false}, {7 * kDay, 7, true, true},
        {8 * kDay, 8, true, false},
    };
    // Begins at 0, the count the first launch stored, then carries each row's count into the next
    // row's expected log line.
    int savedDays = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.elapsed);
        clock.set(1000 + c.elapsed);
        hooks.clear();
        f.logStageClear(3);
        std::vector<std::string> expected{
            "lanchTime:1000 crntTime:" + std::to_string(1000 + c.elapsed) + " elapseTime:" + std::to_string(c.elapsed),
            "crntDays:" + std::to_string(c.days) + " savedDays:" + std::to_string(savedDays) +
                " changed:" + (c.changed ? "True" : "False")};
        if (c.changed) expected.push_back("日数が " + std::to_string(c.days) + " に変わりました");
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(prefs.getInt("LOGGING_DAYS", -1), c.days);
        EXPECT_EQ(hooks.size(), c.hook ? 1u : 0u);
        if (c.hook) {
            EXPECT_EQ(hooks[0].first, c.days);
        }
        // The key appears with the day 7 row and is still there on day 8.
        EXPECT_EQ(prefs.hasKey("CHECK_DAYS_DONE"), c.days >= 7);
        savedDays = c.days;
    }
}

TEST_F(Tracker, OnceDaySevenIsRecordedStartUpIsQuietButClearsStillCheck) {
    // The state left by an install that has already passed day 7, now opened on day 9.
    prefs.setString("FIRST_LAUNCH_TIME", "1000");
    prefs.setInt("LOGGING_DAYS", 7);
    prefs.setInt("CHECK_DAYS_DONE", 1);
    clock.set(1000 + 9 * kDay);
    FirebaseManager& f = launch();
    EXPECT_TRUE(lines().empty());
    f.logStageClear(0);
    EXPECT_EQ(prefs.getInt("LOGGING_DAYS", -1), 9);
    // The stored count went from 7 to 9 without a report.
    EXPECT_TRUE(hooks.empty());
}

TEST_F(Tracker, AClockSetBackCountsTowardZeroThenNegativeDays) {
    clock.set(1'000'000);
    FirebaseManager& f = launch();
    // Division truncates toward zero: 86399 s back gives 0, not -1, and 3 * 86400 + 1 s back gives
    // -3, not -4.
    for (auto [back, days] : {std::pair{kDay - 1, 0}, std::pair{kDay, -1}, std::pair{3 * kDay + 1, -3}}) {
        clock.set(1'000'000 - back);
        f.checkDays();
        EXPECT_EQ(prefs.getInt("LOGGING_DAYS", 99), days) << back;
    }
    EXPECT_TRUE(hooks.empty());
}

TEST_F(Tracker, EachRewindMovesTheFirstLaunchOneDayEarlier) {
    FirebaseManager& f = launch();
    f.rewindLaunchTime();
    f.rewindLaunchTime();
    // Two rewinds store 1000 - 172800 = -171800, so a negative time must be readable too. With the
    // clock still at 1000, 172800 s have passed, which is 2 days.
    EXPECT_EQ(prefs.getString("FIRST_LAUNCH_TIME", ""), std::to_string(1000 - 2 * kDay));
    f.checkDays();
    EXPECT_EQ(prefs.getInt("LOGGING_DAYS", -1), 2);
}

TEST_F(Tracker, AStoredFirstLaunchThatIsNotANumberIsRecordedAfreshAndSaid) {
    // Among these are trailing text, exponent notation and a number too large for 64 bits. None
    // may be read in part or clamped.
    for (const char* bad : {"", "12x", "1e9", "99999999999999999999"}) {
        prefs.setString("FIRST_LAUNCH_TIME", bad);
        prefs.setInt("LOGGING_DAYS", 4);
        clock.set(5000);
        tw.log.clear();
        // With no tracker yet, the bad value meets the start-up check; on later passes it meets
        // checkDays on the living tracker. Both must recover alike.
        if (!FirebaseManager::Instance) launch(); else FirebaseManager::Instance->checkDays();
        EXPECT_TRUE(tw.log.contains("is not a time in seconds: recorded afresh")) << bad;
        EXPECT_EQ(prefs.getString("FIRST_LAUNCH_TIME", ""), "5000") << bad;
        EXPECT_EQ(prefs.getInt("LOGGING_DAYS", -1), 0) << bad;
    }
}

}  // namespace
}  // namespace tumble
