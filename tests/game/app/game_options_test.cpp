/*
 * Checks how parseGameOptions treats --stage at both ends of its accepted range and on malformed
 * text, comparing the whole returned message, which is empty on success.
 */
#include <gtest/gtest.h>

#include "game/app/game_options.h"
#include "game/stage/stage_number.h"

namespace tumble {
namespace {

TEST(GameOptions, StageNumbersOutsideThePlayableRangeAreRefused) {
    const std::string refused = "--stage expects a stage number from 0 to 2147483637, as in --stage 3";
    const std::pair<const char*, std::string> cases[] = {
        {"0", ""}, {"2147483637", ""}, {"2147483638", refused}, {"2147483647", refused},
        {"2147483648", refused}, {"-1", refused}, {"3x", refused}};
    for (const auto& [value, error] : cases) {
        GameOptions o;
        EXPECT_EQ(parseGameOptions({"--stage", value}, o), error) << value;
        // Refused rows must skip std::stoi, which throws on 2147483648 because it does not fit an
        // int.
        if (error.empty()) {
            EXPECT_EQ(o.stage, std::stoi(value));
        }
    }
}

}  // namespace
}  // namespace tumble
