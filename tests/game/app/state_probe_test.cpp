// The state the browser tests read: its screen points are where the finger must go, so a
// drag from a base's point moves that base and a tap on the release point starts the run.
#include "game/app/state_probe.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "tests/game/stage/stage_session_fixture.h"

namespace tumble {
namespace {

nlohmann::json probe(test::GameSession& g) { return nlohmann::json::parse(describeGameState(g.session.world())); }
vec2 point(const nlohmann::json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

TEST(StateProbe, ItsScreenPointsAreWhereTheFingerMovesTheBaseAndReleasesTheCharacter) {
    test::GameSession g(0, 540, 960);
    g.step(2);
    nlohmann::json s = probe(g);
    EXPECT_EQ(s["stage"], 0);
    EXPECT_EQ(s["inGame"], false);
    EXPECT_EQ(s["verdict"], "pending");
    EXPECT_TRUE(s["continue"].is_null()) << "no clear panel before the stage is played";
    ASSERT_FALSE(s["bases"].empty());
    const nlohmann::json& base = s["bases"][0];
    vec2 at = point(base["screen"]);
    ASSERT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << base.dump();

    g.session.pointer().press(at);
    g.step();
    for (int i = 1; i <= 10; ++i) {
        g.session.pointer().moveTo(at - vec2(6.0f * float(i), 0));
        g.step();
    }
    g.session.pointer().release(at - vec2(60, 0));
    g.step();
    nlohmann::json moved = probe(g)["bases"][0];
    EXPECT_EQ(moved["name"], base["name"]);
    vec2 from = point(base["position"]), to = point(moved["position"]);
    EXPECT_GT(std::hypot(to.x - from.x, to.y - from.y), 0.2f) << moved.dump();

    ASSERT_FALSE(s["release"].is_null());
    vec2 release = point(probe(g)["release"]);
    g.session.pointer().press(release);
    g.step();
    g.session.pointer().release(release);
    g.step();
    EXPECT_EQ(probe(g)["inGame"], true);
}

}  // namespace
}  // namespace tumble
