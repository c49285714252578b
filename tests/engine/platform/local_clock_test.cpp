#include "engine/platform/local_clock.h"

#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

// Sets TZ for one test and puts the process's zone back afterwards.
class PlatformLocalClock : public ::testing::Test {
protected:
    void useZone(const char* tz) {
        zone_.reset();
        zone_.emplace("TZ", tz);
        ::tzset();
    }
    void TearDown() override {
        zone_.reset();
        ::tzset();
    }

private:
    std::optional<test::ScopedEnv> zone_;
};

// POSIX zone strings, so the cases need no time zone database on the machine.
TEST_F(PlatformLocalClock, OffsetIsTheZonesOffsetAtThatInstant) {
    struct Case {
        const char* tz;
        int64_t utc;
        int64_t offset;
    };
    const Case cases[] = {
        {"JST-9", 1700000000, 9 * 3600},
        {"UTC0", 1700000000, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1705312800, 3600},            // 2024-01-15, winter
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1719835200, 2 * 3600},        // 2024-07-01, summer time
        {"NST3:30NDT,M3.2.0,M11.1.0", 1705312800, -(3 * 3600 + 1800)},  // half-hour zone, west
        {"JST-9", 4102444800, 9 * 3600},                              // 2100: past 32-bit time
        {"JST-9", -86400, 9 * 3600},                                  // before the epoch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " at " + std::to_string(c.utc));
        useZone(c.tz);
        std::time_t t = static_cast<std::time_t>(c.utc);
        std::tm local {};
        ASSERT_TRUE(::localtime_r(&t, &local));
        ASSERT_EQ(local.tm_gmtoff, c.offset) << "the zone string itself is wrong";
        EXPECT_EQ(localSecondsAt(c.utc), c.utc + c.offset);
    }
}

TEST_F(PlatformLocalClock, SystemClockIsUtcNowPlusTheLocalOffset) {
    useZone("JST-9");
    int64_t before = std::time(nullptr);
    int64_t now = SystemLocalClock().nowLocalSeconds();
    int64_t after = std::time(nullptr);
    EXPECT_GE(now, before + 9 * 3600);
    EXPECT_LE(now, after + 9 * 3600);
    // A zone change while running shows at the next reading.
    useZone("UTC0");
    before = std::time(nullptr);
    now = SystemLocalClock().nowLocalSeconds();
    after = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace tumble
