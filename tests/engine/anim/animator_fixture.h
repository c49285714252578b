#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "tests/support/anim_rig.h"
#include "tests/support/test_world.h"

namespace tumble::test {

/// Chest angle about x that identifies each state of characterSettings().
inline constexpr float kIdleDeg = 0, kRunDeg = 20, kHappyDeg = 40, kCryDeg = 60;

/// The character's controller, with cuts instead of fades so that each frame's pose names
/// the state: idle, run, happy and cry hold the chest at their own angle; the one-shot
/// standup_facedown turns it from 90 to 0 degrees over 1 s and lifts the pelvis from 0.2 to
/// 1, then returns to idle by exit time. Each state is reached from any state by the
/// trigger of its name, listed in the order idle, run, happy, cry, standup_facedown.
inline AnimatorControllerSettings characterSettings() {
    AnimatorControllerSettings s;
    const char* names[] = {"idle", "run", "happy", "cry", "standup_facedown"};
    for (const char* n : names) s.parameters.push_back({n, ParameterType::Trigger});
    s.clips = {holdClip("idle", {{"chest", rotX(kIdleDeg)}}), holdClip("run", {{"chest", rotX(kRunDeg)}}),
               holdClip("happy", {{"chest", rotX(kHappyDeg)}}), holdClip("cry", {{"chest", rotX(kCryDeg)}}),
               buildClip({"standup_facedown",
                          1,
                          false,
                          {{"chest", {{0, rotX(90)}, {1, rotX(0)}}, {}},
                           {"pelvis", {}, {{0, vec3(0, 0.2f, 0)}, {1, vec3(0, 1, 0)}}}},
                          {}})};
    for (const char* n : names) s.states.push_back({n, n});
    s.defaultState = "idle";
    for (const char* n : names)
        s.transitions.push_back({.from = std::string(kAnyState), .to = n, .conditions = {{n}}, .fadeSeconds = 0});
    s.transitions.push_back({.from = "standup_facedown", .to = "idle", .exitTime = 1.0f, .fadeSeconds = 0});
    return s;
}

/// A world with a three-bone rig; frames last 1/8 s so that clip times come out exact.
class AnimatorFixture : public ::testing::Test {
protected:
    TestWorld tw;
    Rig3 rig{tw.world};

    AnimatorFixture() { tw.driver.setFrameTime(0.125f); }

    Animator& animate(const AnimatorControllerSettings& s, GameObject* on = nullptr) {
        return (on ? *on : rig.root).addComponent<Animator>(buildController(s));
    }
    quat chest() const { return rig.chest.transform().localRotation(); }
};

}  // namespace tumble::test
