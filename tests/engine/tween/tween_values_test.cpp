// What each kind of value does on the way: rotations, integers, colours, transform shortcuts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/shortcuts.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tumble {
namespace {

class TweenValues : public test::TweenFixture {};

TEST_F(TweenValues, RotationTakesTheShortWayRound) {
    obj.transform().setEulerAngles({0, 350, 0});
    const quat end = eulerDegrees(0, 10, 0);
    tween::rotate(obj, end, 1).setEase(Ease::Linear);
    for (int f = 1; f <= 60; ++f) {
        tw.step();
        const vec3 fwd = obj.transform().forward();
        // 350 -> 10 through 0 stays within 10 degrees of +z; the long way passes 180.
        ASSERT_GT(fwd.z, std::cos(glm::radians(10.5f))) << "frame " << f;
        // Halfway between 350 and 10 degrees the heading is 0, so forward has no x part.
        if (f == 30) {
            EXPECT_NEAR(fwd.x, 0.0f, 1e-5);
        }
    }
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), end)), 1.0f, 1e-6);

    // The setter is handed the end exactly as given, even though the path ran to -end.
    quat q = eulerDegrees(0, 350, 0), seen{};
    tweens().to<quat>(
        nullptr, [&] { return q; }, [&](quat v) { seen = v; }, end, 0.5f);
    tw.simulate(0.5);
    // This compares the components, so unlike the dot product above it tells `end` from its
    // negative.
    EXPECT_EQ(seen, end);
}

// One row of the integer test. Both ranges span 10, so the quarter points fall on halves, where
// the rounding rule shows.
struct IntCase {
    int from, to;
    std::vector<int> updates;  // seen by onUpdate at 0.25, 0.5, 0.75, 1 s of a 1 s linear tween
};

class TweenInts : public test::TweenFixture, public ::testing::WithParamInterface<IntCase> {};

// Halves go to the even neighbour on both sides of zero: 2.5 gives 2, -7.5 gives -8 and -2.5 gives
// -2. The callback reads `shown`, not the interpolated float, so the label can only hold a number
// the setter has stored.
TEST_P(TweenInts, RoundHalfToEvenOnEveryUpdate) {
    const IntCase& c = GetParam();
    setFrameTime(0.25f);
    int shown = c.from;
    std::string text;
    std::vector<int> seen;
    tweens()
        .to(
            nullptr, [&] { return shown; }, [&](int v) { shown = v; }, c.to, 1.0f)
        .setEase(Ease::Linear)
        .onUpdate([&] {
            text = std::to_string(shown);  // a coin counter's label
            seen.push_back(shown);
        });
    // Two frames more than the tween needs: an update after the end would add a fifth entry to
    // `seen`.
    tw.step(6);
    EXPECT_EQ(seen, c.updates);
    EXPECT_EQ(text, std::to_string(c.to));
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenInts,
                         ::testing::Values(IntCase{0, 10, {2, 5, 8, 10}},  // 2.5 -> 2, 7.5 -> 8
                                           IntCase{-10, 0, {-8, -5, -2, 0}}));

TEST_F(TweenValues, ColourAndAlphaTweensLeaveTheOtherChannelsAlone) {
    setFrameTime(0.25f);
    vec4 tint(1, 0.5f, 0, 1);
    auto get = [&] { return tint; };
    auto set = [&](vec4 c) { tint = c; };
    // The accessors pass the whole colour although only alpha is tweened. Half of 0.5 s takes
    // alpha from 1 to 0.5, and red, green and blue have to come back unchanged.
    tweens().toAlpha(nullptr, get, set, 0.0f, 0.5f).setEase(Ease::Linear);
    tw.step();
    EXPECT_EQ(tint, vec4(1, 0.5f, 0, 0.5f));
    tw.step();
    EXPECT_EQ(tint, vec4(1, 0.5f, 0, 0));

    // The alpha tween has ended, so this one alone writes `tint`. It starts from (1, 0.5, 0, 0)
    // and halfway to (0, 1, 1, 1) gives (0.5, 0.75, 0.5, 0.5).
    tweens().to<vec4>(nullptr, get, set, vec4(0, 1, 1, 1), 0.5f).setEase(Ease::Linear);
    tw.step();
    EXPECT_EQ(tint, vec4(0.5f, 0.75f, 0.5f, 0.5f));
}

// One row for each shortcut. `start` makes a 0.5 s tween on the object it is given, and `check`
// reads the transform after the tween has ended.
struct ShortcutCase {
    const char* name;
    std::function<Tween(GameObject&)> start;
    std::function<void(const Transform&)> check;
};

class TweenShortcuts : public test::TweenFixture, public ::testing::WithParamInterface<ShortcutCase> {};

// Runs the shortcut twice: once to its end, to check the property and that the tween goes away by
// itself, and once only to be killed through the object. The second part fails if a shortcut
// forgets to bind its tween, or makes more than one for the object.
TEST_P(TweenShortcuts, EndsOnItsPropertyAndIsBoundToTheObject) {
    // Under a moved, turned and scaled parent, so that world and local values differ.
    GameObject& parent = tw.world.createObject("parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(vec3(2));
    GameObject& child = parent.addChild("child");
    // In world space this is (11, 4, -2): the parent doubles the offset, turns its z into x and
    // its x into -z, and adds 5 to x.
    child.transform().setLocalPosition({1, 2, 3});

    Tween t = GetParam().start(child);
    tw.step();
    EXPECT_TRUE(tweens().isTweening(child));
    // Longer than the 0.5 s of the cases, so the end is certainly passed.
    tw.simulate(1);
    EXPECT_FALSE(t.isActive());
    GetParam().check(child.transform());

    GetParam().start(child);
    EXPECT_EQ(tweens().killTweensOf(child), 1);
}

// For world positions, which pass through the parent's turn and scale and so pick up rounding.
void expectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The sign of a quaternion does not matter, so either one counts as equal.
void expectSameRotation(quat a, quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6); }

// Local positions and scales are compared exactly, since the end is stored as given; world
// positions and rotations get a tolerance. The punch cases expect the starting value, because a
// punch swings away and comes back.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenShortcuts,
    ::testing::Values(
        ShortcutCase{"move",
                     [](GameObject& o) {
                         return tween::move(o, {1, 1, 1}, 0.5f);
                     },
                     [](const Transform& t) {
                         expectNear(t.position(), {1, 1, 1});
                     }},
        ShortcutCase{"moveY", [](GameObject& o) { return tween::moveY(o, 9, 0.5f); },
                     [](const Transform& t) {
                         // world position under the parent: (5 + 2*3, 2*2, -2*1)
                         expectNear(t.position(), {11, 9, -2});
                     }},
        ShortcutCase{"localMove",
                     [](GameObject& o) {
                         return tween::localMove(o, {4, 5, 6}, 0.5f);
                     },
                     [](const Transform& t) { EXPECT_EQ(t.localPosition(), vec3(4, 5, 6)); }},
        ShortcutCase{"scale", [](GameObject& o) { return tween::scale(o, vec3(1, 2, 3), 0.5f); },
                     [](const Transform& t) { EXPECT_EQ(t.localScale(), vec3(1, 2, 3)); }},
        ShortcutCase{"scaleUniform", [](GameObject& o) { return tween::scale(o, 0.5f, 0.5f); },
                     [](const Transform& t) { EXPECT_EQ(t.localScale(), vec3(0.5f)); }},
        ShortcutCase{"rotate", [](GameObject& o) { return tween::rotate(o, eulerDegrees(0, 30, 0), 0.5f); },
                     [](const Transform& t) { expectSameRotation(t.rotation(), eulerDegrees(0, 30, 0)); }},
        ShortcutCase{"localRotate", [](GameObject& o) { return tween::localRotate(o, eulerDegrees(0, 30, 0), 0.5f); },
                     [](const Transform& t) { expectSameRotation(t.localRotation(), eulerDegrees(0, 30, 0)); }},
        ShortcutCase{"punchLocalPosition",
                     [](GameObject& o) {
                         return tween::punchLocalPosition(o, {1, 0, 0}, 0.5f);
                     },
                     [](const Transform& t) { EXPECT_EQ(t.localPosition(), vec3(1, 2, 3)); }},
        ShortcutCase{"punchScale", [](GameObject& o) { return tween::punchScale(o, vec3(0.3f), 0.5f); },
                     [](const Transform& t) { EXPECT_EQ(t.localScale(), vec3(1)); }},
        ShortcutCase{"punchPosition",
                     [](GameObject& o) {
                         // The offset is in world units, and the end is the child's world position
                         // before the punch.
                         return tween::punchPosition(o, {0, 1, 0}, 0.5f);
                     },
                     [](const Transform& t) {
                         expectNear(t.position(), {11, 4, -2});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumble
