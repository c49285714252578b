// Clip events reach the animated object as messages, once per pass over their time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/engine/anim/animator_fixture.h"

namespace tumble {
namespace {

using test::rotX;

class AnimEvents : public test::AnimatorFixture {
protected:
    std::vector<std::string> received;  // "message@frame"

    /// Records the named messages arriving on the rig's root.
    void listen(std::initializer_list<const char*> messages) {
        Component& ear = rig.root.addComponent<Component>();
        for (const char* m : messages)
            ear.onMessage(m, [this, m] {
                received.push_back(std::string(m) + "@" + std::to_string(tw.world.time().frameCount()));
            });
    }
    int count(const std::string& message) const {
        int n = 0;
        for (auto& r : received) n += r.starts_with(message + "@");
        return n;
    }
};

/// A 1 s looping walk with a footfall at its start and one at 0.55 s, then an attack whose
/// bite calls for the player at 0.25 s of 0.5 s.
AnimatorControllerSettings biterSettings() {
    AnimatorControllerSettings s;
    s.parameters = {{"attack", ParameterType::Trigger}};
    s.clips = {test::buildClip({"walk", 1, true, {{"chest", {{0, rotX(0)}}, {}}}, {{0, "footL"}, {0.55f, "footR"}}}),
               test::buildClip({"bite", 0.5f, false, {{"head", {{0, rotX(40)}}, {}}}, {{0.25f, "setPlayerToMouth"}}})};
    s.states = {{"walk", "walk"}, {"attack", "bite"}};
    s.defaultState = "walk";
    s.transitions = {{.from = "walk", .to = "attack", .conditions = {{"attack"}}, .fadeSeconds = 0.1f},
                     {.from = "attack", .to = "walk", .exitTime = 1.0f, .fadeSeconds = 0.1f}};
    return s;
}

TEST_F(AnimEvents, LoopingEventsFireOncePerPassAcrossLoopWraps) {
    listen({"footL", "footR"});
    animate(biterSettings());
    // 0.3 s frames do not divide the clip, so the wraps (and the footfalls at them) fall
    // inside frames; no footfall sits on a frame's edge.
    tw.driver.setFrameTime(0.3f);
    tw.step(10);  // 0 to 2.7 s of play
    EXPECT_EQ(received, (std::vector<std::string>{"footL@1", "footR@3", "footL@5", "footR@7", "footL@8", "footR@10"}));
}

TEST_F(AnimEvents, AOneShotEventFiresOnceAtItsMomentAndNotAfterTheClipEnds) {
    listen({"setPlayerToMouth"});
    Animator& a = animate(biterSettings());
    tw.step();
    a.setTrigger("attack");
    tw.step();  // attack entered at 0 in frame 2
    tw.step();
    EXPECT_EQ(count("setPlayerToMouth"), 0);
    tw.step();  // 0.25 s: the bite
    EXPECT_EQ(received, std::vector<std::string>{"setPlayerToMouth@4"});
    tw.step(10);
    EXPECT_EQ(a.currentStateName(), "walk");
    EXPECT_EQ(count("setPlayerToMouth"), 1);
    // A second attack bites again.
    a.setTrigger("attack");
    tw.step(3);
    EXPECT_EQ(count("setPlayerToMouth"), 2);
}

}  // namespace
}  // namespace tumble
