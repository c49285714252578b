/*
 * Tests that SettingReachability follows the TUMBLE_OFFLINE environment variable, which a
 * ScopedEnv sets for each case: "1" makes it unreachable, while "0" or no variable at all leaves
 * it reachable.
 */
#include "engine/platform/reachability.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

TEST(PlatformReachability, OfflineOnlyWhenTheSettingSaysSo) {
    struct Case {
        std::optional<std::string> offline;
        bool reachable;
    };
    const Case cases[] = {{std::nullopt, true}, {"1", false}, {"0", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offline.value_or("(unset)"));
        test::ScopedEnv env("TUMBLE_OFFLINE", c.offline);
        EXPECT_EQ(SettingReachability().isReachable(), c.reachable);
    }
}

}  // namespace
}  // namespace tumble
