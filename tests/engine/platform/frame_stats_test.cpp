// The frame report's figures, from frame times given on a virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/frame_stats.h"

namespace tumble {
namespace {

TEST(FrameStats, PercentilesDrawsAndTrianglesOfTheRunOrItsLastFrames) {
    FrameStats stats;
    // Frames of 1..100 ms, shuffled so that order cannot stand in for rank; the 100 ms one
    // also drew the most.
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so i * 37 % 100 takes each value from 0 to 99 once and every
        // duration from 1 to 100 ms occurs exactly once. The 100 ms frame is i = 27, since 27 * 37
        // = 999.
        const int ms = (i * 37) % 100 + 1;
        stats.addFrame(ms / 1000.0, ms == 100 ? 140 : 80, ms == 100 ? 20000 : 9000);
    }
    stats.setFirstFrame(0.35);
    const FrameSummary s = stats.summary();
    EXPECT_EQ(s.frames, 100);
    // With one frame per millisecond value, the frame of rank n lasts n ms, so each percentile
    // equals its own number: the median is the 50th value, not the 50.5 that averaging the middle
    // two would give.
    EXPECT_NEAR(s.medianMs, 50, 1e-9);
    EXPECT_NEAR(s.p95Ms, 95, 1e-9);
    EXPECT_NEAR(s.p99Ms, 99, 1e-9);
    EXPECT_NEAR(s.longestMs, 100, 1e-9);
    EXPECT_EQ(s.medianDrawCalls, 80);
    EXPECT_EQ(s.maxDrawCalls, 140);
    EXPECT_EQ(s.maxTriangles, 20000);
    EXPECT_EQ(s.firstFrameSeconds, 0.35);

    // The last ten frames were (i * 37) % 100 + 1 for i = 90..99.
    const FrameSummary last = stats.summary(10);
    EXPECT_EQ(last.frames, 10);
    // 97 * 37 = 3589, which gives 89 + 1 = 90. The 100 ms frame lies outside this window and must
    // not count.
    EXPECT_NEAR(last.longestMs, 90, 1e-9);  // i = 97
    EXPECT_EQ(FrameStats().summary().frames, 0);
    EXPECT_TRUE(FrameStats().summary().longest.empty());
}

TEST(FrameStats, TheLongestFramesAreListedSlowestFirstByTheirNumberInTheRun) {
    FrameStats stats;
    // A steady 10 ms run with a long first frame, a heavy frame 4 and two equal ones later.
    for (int i = 0; i < 40; ++i) {
        // The 0.01 * i slope makes the ordinary frames differ, frame 39 being the slowest of them
        // at 10.39 ms, so the only tie is between frames 12 and 30.
        const double ms = i == 0 ? 300 : i == 4 ? 70 : (i == 30 || i == 12) ? 25 : 10 + 0.01 * i;
        stats.addFrame(ms / 1000, i == 4 ? 778 : 120, i == 4 ? 114000 : 13000);
    }
    const FrameSummary s = stats.summary();
    ASSERT_EQ(s.longest.size(), FrameStats::kLongestKept);
    const std::vector<long> order = {0, 4, 12, 30, 39, 38, 37, 36};  // equal times: the earlier first
    for (size_t k = 0; k < order.size(); ++k) EXPECT_EQ(s.longest[k].index, order[k]) << k;
    EXPECT_NEAR(s.longest[1].ms, 70, 1e-9);
    EXPECT_EQ(s.longest[1].drawCalls, 778);
    EXPECT_EQ(s.longest[1].triangles, 114000);

    // Of the last ten frames only: numbered in the whole run all the same.
    const FrameSummary last = stats.summary(10);
    EXPECT_EQ(last.longest.front().index, 30);
    EXPECT_EQ(last.longest.size(), FrameStats::kLongestKept);
    // The window holds frames 30 to 39. Frame 30 leads with 25 ms, then 39 down to 33 fill the
    // other seven places, leaving out 31 and 32.
    EXPECT_EQ(last.longest.back().index, 33);
}

TEST(FrameStats, TheDrawCallMaximumNamesItsFrameAndTheFramesOverTheBudgetAreCounted) {
    FrameStats stats;
    // Sorted, these are 90, 120, 130, 150, 151, 162, 162, so the median is 150, which happens to
    // equal the budget in the JSON below.
    const int draws[] = {120, 151, 130, 162, 150, 162, 90};
    for (int d : draws) stats.addFrame(0.01, d, 1000);
    const FrameSummary all = stats.summary();
    EXPECT_EQ(all.maxDrawCalls, 162);
    EXPECT_EQ(all.maxDrawCallsFrame, 3) << "the first of the two";
    EXPECT_EQ(all.framesOverDrawBudget, 3) << "151 and both 162s; 150 is within";
    // Only frames 5 and 6 are in this window, with 162 and 90 draw calls, so the maximum moves
    // from frame 3 to frame 5.
    const FrameSummary last = stats.summary(2);
    EXPECT_EQ(last.maxDrawCallsFrame, 5) << "numbered in the whole run";
    EXPECT_EQ(last.framesOverDrawBudget, 1);
    nlohmann::json j = nlohmann::json::parse(frameReportJson(all));
    EXPECT_EQ(j["draw_calls"], nlohmann::json::parse(
                                   R"({"median": 150, "max": 162, "max_frame": 3, "budget": 150, "frames_over_budget": 3})"));
}

TEST(FrameStats, TheReportIsJsonWithEveryFigureAndNoFirstFrameWhenNoneWasShown) {
    // Filled by hand and only in part: the figures left at their defaults must still appear as
    // keys, and the unset first frame time must come out as null, not as a number.
    FrameSummary s;
    s.frames = 3;
    s.medianMs = 12.3456789;
    s.p99Ms = 20;
    s.maxDrawCalls = 90;
    s.tier = "low";
    s.longest = {{4, 70.1234, 778, 114000}};
    s.tierSteps = {{0, "low"}, {181, "lower"}};
    nlohmann::json j = nlohmann::json::parse(frameReportJson(s));
    for (const char* key : {"frames", "median_ms", "p95_ms", "p99_ms", "longest_ms", "draw_calls", "triangles", "tier",
                            "first_frame_s", "longest_frames", "tier_steps"})
        EXPECT_TRUE(j.contains(key)) << key;
    // Times are written with three decimals: 70.1234 becomes 70.123 here, and the median
    // 12.3456789 becomes 12.346.
    EXPECT_EQ(j["longest_frames"], nlohmann::json::parse(R"([{"frame": 4, "ms": 70.123, "draw_calls": 778, "triangles": 114000}])"));
    EXPECT_EQ(j["tier_steps"], nlohmann::json::parse(R"([{"frame": 0, "tier": "low"}, {"frame": 181, "tier": "lower"}])"));
    EXPECT_EQ(j["median_ms"], 12.346);
    EXPECT_EQ(j["draw_calls"]["max"], 90);
    EXPECT_EQ(j["tier"], "low");
    EXPECT_TRUE(j["first_frame_s"].is_null());

    const auto dir = std::filesystem::temp_directory_path() / "tumble_frame_report_test";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(writeFrameReport(s, (dir / "f.json").string()), "");
    std::ifstream in(dir / "f.json");
    EXPECT_EQ(nlohmann::json::parse(in)["frames"], 3);
    // The writer does not create the folder; it hands back an error text that names the path it
    // could not write.
    const std::string err = writeFrameReport(s, (dir / "missing" / "f.json").string());
    EXPECT_NE(err.find("missing/f.json"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble
