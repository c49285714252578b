// Controllers: what build refuses, and the bones and channels it gathers from the clips.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "tests/support/anim_rig.h"

namespace tumble {
namespace {

using Settings = AnimatorControllerSettings;
using test::rotX;

// A valid controller that the refusal cases spoil one fault at a time. They address states,
// transitions and clips by index, so the order of these lists matters: transitions[2] is the one
// from any state and transitions[3] the one with only an exit time.
Settings goodSettings() {
    Settings s;
    s.parameters = {{"walk", ParameterType::Bool}, {"attack", ParameterType::Trigger}};
    // Two clips drive "chest" and one drives "head", which lets the gathering test check that a
    // bone shared by clips is listed once.
    s.clips = {test::holdClip("idle", {{"chest", rotX(0)}}), test::holdClip("walk", {{"chest", rotX(20)}}),
               test::holdClip("bite", {{"head", rotX(40)}}, false)};
    // Each entry is a state name followed by the name of the clip it plays. "attack" plays "bite",
    // so the two names need not match.
    s.states = {{"idle", "idle"}, {"walk", "walk"}, {"attack", "bite"}};
    s.defaultState = "idle";
    // The condition on "attack" gives no value and relies on the default, which build must accept
    // for a trigger. The last transition has no condition at all and is valid only because of its
    // exit time.
    s.transitions = {{.from = "idle", .to = "walk", .conditions = {{"walk", true}}},
                     {.from = "walk", .to = "idle", .conditions = {{"walk", false}}},
                     {.from = std::string(kAnyState), .to = "attack", .conditions = {{"attack"}}},
                     {.from = "attack", .to = "idle", .exitTime = 1.0f}};
    return s;
}

struct RefusalCase {
    const char* name;
    // Changes the good settings in place, ideally in one respect only, so the reported problem
    // belongs to that change.
    std::function<void(Settings&)> spoil;
    const char* expected;  // part of the problem line
};

class AnimControllerRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Checks that build returns null and also says why, so a case cannot pass on a refusal for some
// other reason.
TEST_P(AnimControllerRefusal, RefusesTheControllerNamingTheFault) {
    Settings s = goodSettings();
    GetParam().spoil(s);
    std::vector<std::string> problems;
    EXPECT_EQ(AnimatorController::build(s, problems), nullptr);
    // Has to end the test on an empty list, as the message further down reads front().
    ASSERT_FALSE(problems.empty());
    bool named = false;
    // One change can cause several problems: clearing the states also leaves the default state and
    // the transitions pointing at nothing. The expected text may therefore stand in any line.
    for (auto& p : problems) named = named || p.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(named) << "no problem mentions \"" << GetParam().expected << "\"; first: " << problems.front();
}

// Expected texts quote the offending names where they can, so a case also checks that the message
// leads to the right entry.
INSTANTIATE_TEST_SUITE_P(
    Anim, AnimControllerRefusal,
    ::testing::Values(
        RefusalCase{"StateWithMissingClip", [](Settings& s) { s.states[1].clip = "jog"; },
                    "state 'walk' plays clip 'jog'"},
        RefusalCase{"NullClip", [](Settings& s) { s.clips.push_back(nullptr); }, "null clip"},
        RefusalCase{"TwoClipsOneName", [](Settings& s) { s.clips.push_back(s.clips[0]); },
                    "two clips are named 'idle'"},
        RefusalCase{"StateTwice",
                    [](Settings& s) {
                        // The clip "idle" exists, so the repeated state name is the only thing
                        // wrong.
                        s.states.push_back({"walk", "idle"});
                    },
                    "state 'walk' is declared twice"},
        RefusalCase{"StateNamedAnyState",
                    [](Settings& s) {
                        // The clip is again a valid one, which leaves the name as the sole reason
                        // to refuse.
                        s.states.push_back({"*", "idle"});
                    },
                    "may not be named '*'"},
        RefusalCase{"NegativeSpeed", [](Settings& s) { s.states[0].speed = -1; }, "state 'idle' speed"},
        RefusalCase{"MissingDefault", [](Settings& s) { s.defaultState = "sleep"; }, "default state 'sleep'"},
        RefusalCase{"NoStates", [](Settings& s) { s.states.clear(); }, "no states"},
        RefusalCase{"TransitionToMissingState", [](Settings& s) { s.transitions[0].to = "fly"; },
                    "'idle' -> 'fly': no state is named 'fly'"},
        RefusalCase{"TransitionFromMissingState", [](Settings& s) { s.transitions[0].from = "sit"; },
                    "no state is named 'sit'"},
        RefusalCase{"UndeclaredParameter", [](Settings& s) { s.transitions[0].conditions[0].parameter = "jump"; },
                    "tests parameter 'jump', which is not declared"},
        RefusalCase{"TriggerTestedFalse", [](Settings& s) { s.transitions[2].conditions[0].value = false; },
                    "tests trigger 'attack' for false"},
        RefusalCase{"NoConditionNorExitTime", [](Settings& s) { s.transitions[3].exitTime.reset(); },
                    "'attack' -> 'idle' needs a condition or an exit time"},
        RefusalCase{"ExitTimeFromAnyState", [](Settings& s) { s.transitions[2].exitTime = 0.5f; },
                    "exit time cannot apply to any state"},
        RefusalCase{"NegativeFade", [](Settings& s) { s.transitions[1].fadeSeconds = -0.1f; }, "fade"},
        RefusalCase{"ParameterTwice",
                    [](Settings& s) {
                        // The second "walk" has a different type from the first; a repeated name
                        // is refused all the same.
                        s.parameters.push_back({"walk", ParameterType::Trigger});
                    },
                    "parameter 'walk' is declared twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// The controller merges the tracks of its clips into one bone list. "chest" occurs in three clips
// but appears once, and a bone's rotation and position flags tell which kinds of key its clips
// hold for it.
TEST(AnimController, GathersEachAnimatedBoneOnceWithTheChannelsItsClipsDrive) {
    Settings s = goodSettings();
    // "pelvis" has only position keys and "chest" only rotation keys. The tracks are listed in a
    // different order from the controller's bones, so a mapping that merely counted up would be
    // caught below.
    s.clips.push_back(test::buildClip(
        {"rise", 1, false, {{"pelvis", {}, {{0, vec3(0, 0.2f, 0)}}}, {"chest", {{0, rotX(5)}}, {}}}, {}}));
    s.states.push_back({"rise", "rise"});
    std::vector<std::string> problems;
    auto c = AnimatorController::build(s, problems);
    // The streamed text is evaluated only when the assertion fails, so the empty list of a
    // successful build is not read.
    ASSERT_TRUE(c) << problems.front();
    ASSERT_EQ(c->bones().size(), 3u);
    EXPECT_EQ(c->bones()[0].name, "chest");
    EXPECT_TRUE(c->bones()[0].rotation);
    EXPECT_FALSE(c->bones()[0].position);
    EXPECT_EQ(c->bones()[1].name, "head");
    EXPECT_EQ(c->bones()[2].name, "pelvis");
    EXPECT_FALSE(c->bones()[2].rotation);
    EXPECT_TRUE(c->bones()[2].position);
    // trackBones holds, for each track of the state's clip, an index into bones(). "rise" has the
    // tracks pelvis and chest, which are bones 2 and 0.
    EXPECT_EQ(c->states()[c->findState("rise")].trackBones, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace tumble
