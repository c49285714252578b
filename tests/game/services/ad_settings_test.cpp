/*
 * Checks that the shipped ad settings load complete and that malformed ones are refused with a
 * useful message. Both loadAdSettings and parseAdSettings fill a caller's AdSettings and return an
 * error text, where an empty text means success. The error names the file and the path of the
 * faulty field.
 */
#include <gtest/gtest.h>

#include "engine/ui/asset_path.h"
#include "game/services/ad_settings.h"

namespace tumble {
namespace {

TEST(AdSettings, TheShippedFileGivesEveryFormatItsUnitsAndTwoTestDevices) {
    AdSettings s;
    ASSERT_EQ(loadAdSettings(assetPath("ads.json"), s), "");
    for (const auto* u : {&s.banner, &s.rectangle, &s.interstitial, &s.reward}) {
        EXPECT_FALSE(u->android.empty());
        EXPECT_FALSE(u->ios.empty());
    }
    EXPECT_EQ(s.testDevices.size(), 2u);
}

TEST(AdSettings, ABadFileIsNamedWithTheFieldAtFault) {
    // The inside of an object with all four formats valid, so a case built on it can fail on
    // testDevices alone.
    const std::string units = R"("banner": {"android": "a", "ios": "i"}, "rectangle": {"android": "a", "ios": "i"},
        "interstitial": {"android": "a", "ios": "i"}, "reward": {"android": "a", "ios": "i"})";
    struct Case {
        std::string json;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{" + units + "}", "/testDevices: expected a list"},
        {"{" + units + R"(, "testDevices": ["abc"]})", "/testDevices/0: expected 32 hexadecimal digits"},
        {R"({"banner": {"android": "", "ios": "i"}})", "/banner/android: expected an ad unit id"},
        {R"({"banner": {"android": "a", "ios": "i"}, "rectangle": 3})", "/rectangle: expected an object"},
    };
    for (const Case& c : cases) {
        AdSettings s;
        // A marker value: a parser that wrote into s before it had finished checking would lose
        // it.
        s.testDevices = {"kept"};
        const std::string err = parseAdSettings(c.json, "ads.json", s);
        EXPECT_NE(err.find("ad settings 'ads.json'"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(s.testDevices, std::vector<std::string>{"kept"}) << "a bad file changes nothing";
    }
    AdSettings none;
    EXPECT_NE(loadAdSettings("/nonexistent/ads.json", none).find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace tumble
