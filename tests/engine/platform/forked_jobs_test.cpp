/*
 * Runs small jobs in forked children and checks that each outcome lands at its job's index,
 * whether the child returned data, died or returned too much.
 */
#include "engine/platform/forked_jobs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace tumble {
namespace {

TEST(ForkedJobs, ResultsComeBackInJobOrderWithTheParentStateOfTheirFork) {
    int parentState = 0;
    // The first callback runs in the parent ahead of each job's fork, so job 7 sees 70, and the
    // last call, for job 11, leaves 110 behind.
    auto results = runForked(
        12, 4, [&](int i) { parentState = i * 10; },
        [&](int i) {
            // A child's changes stay in the child.
            int seen = parentState;
            parentState = -1;
            return std::to_string(i) + ":" + std::to_string(seen);
        });
    ASSERT_EQ(results.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(results[i].ok) << results[i].error;
        EXPECT_EQ(results[i].data, std::to_string(i) + ":" + std::to_string(i * 10));
    }
    EXPECT_EQ(parentState, 110);
}

TEST(ForkedJobs, AChildThatDiesOrFailsIsReportedAndTheOthersStillRun) {
    auto results = runForked(3, 2, nullptr, [](int i) -> std::string {
        if (i == 0) std::raise(SIGKILL);
        // This is 71680 bytes, over the 65536 that one result may hold, so the job is reported as
        // failed although its function returns.
        if (i == 1) return std::string(70 * 1024, 'x');
        return "fine";
    });
    EXPECT_FALSE(results[0].ok);
    EXPECT_NE(results[0].error.find("signal 9"), std::string::npos) << results[0].error;
    EXPECT_FALSE(results[1].ok);
    EXPECT_NE(results[1].error.find("64 KiB"), std::string::npos) << results[1].error;
    EXPECT_TRUE(results[2].ok);
    EXPECT_EQ(results[2].data, "fine");
}

}  // namespace
}  // namespace tumble
