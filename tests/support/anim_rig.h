#pragma once
// A three-bone rig and builders for clips and controllers, for the animation tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace tumble::test {

/// "hero" -> "pelvis" (at y = 1) -> "chest" -> "head", every rotation identity.
struct Rig3 {
    GameObject& root;
    GameObject& pelvis;
    GameObject& chest;
    GameObject& head;

    explicit Rig3(World& world, const std::string& name = "hero")
        : root(world.createObject(name)),
          pelvis(root.addChild("pelvis")),
          chest(pelvis.addChild("chest")),
          head(chest.addChild("head")) {
        pelvis.transform().setLocalPosition(vec3(0, 1, 0));
    }
};

inline quat rotX(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(1, 0, 0)); }
inline quat rotY(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 1, 0)); }

/// Same rotation (q and -q are one) within about 0.1 degree.
inline ::testing::AssertionResult sameRotation(const quat& actual, const quat& expected) {
    const float d = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    if (d > 1 - 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << glm::degrees(2 * std::acos(std::min(d, 1.0f)))
                                         << " degrees";
}

/// The clip, failing the test with its problems when it is refused.
inline ClipPtr buildClip(ClipSettings s) {
    std::vector<std::string> problems;
    ClipPtr clip = AnimationClip::build(std::move(s), problems);
    for (auto& p : problems) ADD_FAILURE() << p;
    return clip;
}

/// A clip that holds bones at fixed rotations for `duration` seconds.
inline ClipPtr holdClip(std::string name, std::initializer_list<std::pair<const char*, quat>> bones, bool loop = true,
                        float duration = 1) {
    ClipSettings s{std::move(name), duration, loop, {}, {}};
    for (auto& [bone, q] : bones) s.tracks.push_back({bone, {{0, q}}, {}});
    return buildClip(std::move(s));
}

/// The controller, failing the test with its problems when it is refused.
inline AnimatorControllerPtr buildController(const AnimatorControllerSettings& s) {
    std::vector<std::string> problems;
    AnimatorControllerPtr c = AnimatorController::build(s, problems);
    for (auto& p : problems) ADD_FAILURE() << p;
    return c;
}

}  // namespace tumble::test
