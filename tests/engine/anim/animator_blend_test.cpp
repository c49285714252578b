// Cross-fades: the blend weight over the fade, an outgoing state that plays on, and a
// fade interrupted by another.
#include <gtest/gtest.h>

#include "tests/engine/anim/animator_fixture.h"

namespace tumble {
namespace {

using test::rotX;
using test::sameRotation;

/// a (chest at 0 degrees) -> b (chest at 90, pelvis down to 0.2) on "go", and from any
/// state to c (chest at -45, pelvis at rest) on "stop"; both fades last 0.5 s.
AnimatorControllerSettings fadeSettings(ClipPtr a) {
    AnimatorControllerSettings s;
    s.parameters = {{"go", ParameterType::Trigger}, {"stop", ParameterType::Trigger}};
    s.clips = {
        std::move(a),
        test::buildClip({"b", 1, true, {{"chest", {{0, rotX(90)}}, {}}, {"pelvis", {}, {{0, vec3(0, 0.2f, 0)}}}}, {}}),
        test::holdClip("c", {{"chest", rotX(-45)}})};
    s.states = {{"a", "a"}, {"b", "b"}, {"c", "c"}};
    s.defaultState = "a";
    s.transitions = {{.from = "a", .to = "b", .conditions = {{"go"}}, .fadeSeconds = 0.5f},
                     {.from = std::string(kAnyState), .to = "c", .conditions = {{"stop"}}, .fadeSeconds = 0.5f}};
    return s;
}

class AnimCrossFade : public test::AnimatorFixture {
protected:
    float pelvisY() const { return rig.pelvis.transform().localPosition().y; }
};

TEST_F(AnimCrossFade, HalfwayThroughTheFadeEachBoneIsAtTheMidpointOfTheTwoPoses) {
    Animator& a = animate(fadeSettings(test::holdClip("a", {{"chest", rotX(0)}})));
    tw.step();
    a.setTrigger("go");
    tw.step();  // the transition's frame shows the outgoing pose
    EXPECT_EQ(a.currentStateName(), "b");
    EXPECT_TRUE(a.isInTransition());
    EXPECT_TRUE(sameRotation(chest(), rotX(0)));
    EXPECT_FLOAT_EQ(pelvisY(), 1);

    tw.step();
    EXPECT_TRUE(sameRotation(chest(), rotX(22.5f)));
    tw.step();  // 0.25 of 0.5 s
    EXPECT_TRUE(sameRotation(chest(), rotX(45)));
    EXPECT_FLOAT_EQ(pelvisY(), 0.6f);  // a has no pelvis track: it fades from the rest height
    tw.step(2);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_TRUE(sameRotation(chest(), rotX(90)));
    EXPECT_FLOAT_EQ(pelvisY(), 0.2f);
}

TEST_F(AnimCrossFade, TheOutgoingStateKeepsPlayingDuringTheFade) {
    // a turns the chest from 0 to 80 degrees over 1 s.
    Animator& a =
        animate(fadeSettings(test::buildClip({"a", 1, false, {{"chest", {{0, rotX(0)}, {1, rotX(80)}}, {}}}, {}})));
    tw.step(3);  // a at 0.25 s
    a.setTrigger("go");
    tw.step();  // a at 0.375 s: 30 degrees
    EXPECT_TRUE(sameRotation(chest(), rotX(30)));
    tw.step(2);  // a at 0.625 s (50 degrees), halfway to b's 90
    EXPECT_TRUE(sameRotation(chest(), rotX(70)));
}

TEST_F(AnimCrossFade, AFadeInterruptedByAnotherLeavesFromTheBlendWithoutAJump) {
    Animator& a = animate(fadeSettings(test::holdClip("a", {{"chest", rotX(0)}})));
    tw.step();
    a.setTrigger("go");
    tw.step(3);
    EXPECT_TRUE(sameRotation(chest(), rotX(45)));
    a.setTrigger("stop");
    tw.step();  // the a -> b blend of this moment (0.75: 67.5 degrees, pelvis 0.4) is kept
    EXPECT_EQ(a.currentStateName(), "c");
    EXPECT_TRUE(sameRotation(chest(), rotX(67.5f)));
    EXPECT_FLOAT_EQ(pelvisY(), 0.4f);
    tw.step(2);  // halfway from that blend to c
    EXPECT_TRUE(sameRotation(chest(), rotX(11.25f)));
    EXPECT_FLOAT_EQ(pelvisY(), 0.7f);
    tw.step(2);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_TRUE(sameRotation(chest(), rotX(-45)));
    EXPECT_FLOAT_EQ(pelvisY(), 1);
}

}  // namespace
}  // namespace tumble
