#include "game/content/character_animation.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace tumble {

namespace {

/// A key pose: per bone, Euler degrees turned in the parent's space on top of the rest
/// rotation, and the pelvis offset from its rest place. Sign guide (the figure faces +z):
/// +x on the chest or head leans forward; -x on an arm or thigh swings it forward; +x on a
/// shin bends the knee; -x on a forearm bends the elbow; +z lifts the right arm sideways,
/// -z the left.
struct KeyPose {
    float time;
    std::array<vec3, kBoneCount> turn{};
    vec3 pelvisOffset{0};

    KeyPose& set(Bone b, vec3 degrees) {
        turn[static_cast<int>(b)] = degrees;
        return *this;
    }
    KeyPose& lift(vec3 offset) {
        pelvisOffset = offset;
        return *this;
    }
};

KeyPose at(float time) { return KeyPose{time}; }

/// A clip through the key poses; every bone gets a rotation track (so no rest pose is ever
/// guessed from a bone's state when the animator first sees it), the pelvis a position track.
ClipPtr makeClip(const CharacterSkeleton& s, const char* name, float duration, bool loop,
                 std::initializer_list<KeyPose> keys, std::vector<std::string>& problems) {
    ClipSettings c{.name = name, .duration = duration, .loop = loop};
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneDef& bone = s.bones[i];
        BoneTrackSettings t{.bone = bone.name};
        for (const KeyPose& k : keys) {
            t.rotations.push_back({k.time, eulerDegrees(k.turn[i]) * bone.rotation});
            if (bone.parent < 0) t.positions.push_back({k.time, bone.pivot + k.pelvisOffset});
        }
        c.tracks.push_back(std::move(t));
    }
    return AnimationClip::build(std::move(c), problems);
}

using enum Bone;

/// Side to side, the chest answering the hips, the arms swinging a little; t = 0 is the rest pose.
ClipPtr idleClip(const CharacterSkeleton& s, std::vector<std::string>& problems) {
    auto sway = [](float t, float side) {
        return at(t)
            .set(Pelvis, {0, 0, 1.5f * side})
            .set(Chest, {1.5f, 0, -3 * side})
            .set(Head, {0, 0, 3 * side})
            .set(UpperArmL, {-4 * side, 0, -2})
            .set(UpperArmR, {4 * side, 0, 2})
            .set(LowerArmL, {-6, 0, 0})
            .set(LowerArmR, {-6, 0, 0})
            .lift({0, -0.004f, 0});
    };
    return makeClip(s, "idle", 2, true, {at(0), sway(0.5f, 1), at(1), sway(1.5f, -1), at(2)}, problems);
}

ClipPtr runClip(const CharacterSkeleton& s, std::vector<std::string>& problems) {
    // One stride with the left leg forward; the other half mirrors it.
    auto stride = [](float t, float f) {
        return at(t)
            .set(Chest, {12, 8 * f, 0})
            .set(Head, {-6, -6 * f, 0})
            .set(UpperLegL, {-40 * f, 0, 0})
            .set(LowerLegL, {f > 0 ? 15.0f : 70.0f, 0, 0})
            .set(UpperLegR, {40 * f, 0, 0})
            .set(LowerLegR, {f > 0 ? 70.0f : 15.0f, 0, 0})
            .set(UpperArmL, {45 * f, 0, -10})
            .set(UpperArmR, {-45 * f, 0, 10})
            .set(LowerArmL, {-75, 0, 0})
            .set(LowerArmR, {-75, 0, 0})
            .lift({0, -0.015f, 0});
    };
    auto passing = [](float t) {
        return at(t)
            .set(Chest, {12, 0, 0})
            .set(Head, {-6, 0, 0})
            .set(LowerLegL, {45, 0, 0})
            .set(LowerLegR, {45, 0, 0})
            .set(LowerArmL, {-75, 0, 0})
            .set(LowerArmR, {-75, 0, 0})
            .set(UpperArmL, {0, 0, -10})
            .set(UpperArmR, {0, 0, 10})
            .lift({0, 0.02f, 0});
    };
    return makeClip(s, "run", 0.5f, true,
                    {stride(0, 1), passing(0.125f), stride(0.25f, -1), passing(0.375f), stride(0.5f, 1)}, problems);
}

ClipPtr happyClip(const CharacterSkeleton& s, std::vector<std::string>& problems) {
    auto crouch = [](float t) {
        return at(t)
            .set(Chest, {8, 0, 0})
            .set(Head, {-10, 0, 0})
            .set(UpperLegL, {-40, 0, 0})
            .set(UpperLegR, {-40, 0, 0})
            .set(LowerLegL, {75, 0, 0})
            .set(LowerLegR, {75, 0, 0})
            .set(UpperArmL, {0, 0, -120})
            .set(UpperArmR, {0, 0, 120})
            .set(LowerArmL, {-30, 0, 0})
            .set(LowerArmR, {-30, 0, 0})
            .lift({0, -0.06f, 0});
    };
    auto top = at(0.4f)
                   .set(Chest, {-6, 0, 0})
                   .set(Head, {-15, 0, 0})
                   .set(UpperLegL, {-15, 0, -4})
                   .set(UpperLegR, {-15, 0, 4})
                   .set(LowerLegL, {35, 0, 0})
                   .set(LowerLegR, {35, 0, 0})
                   .set(UpperArmL, {0, 0, -150})
                   .set(UpperArmR, {0, 0, 150})
                   .lift({0, 0.13f, 0});
    return makeClip(s, "happy", 0.8f, true, {crouch(0), top, crouch(0.8f)}, problems);
}

ClipPtr cryClip(const CharacterSkeleton& s, std::vector<std::string>& problems) {
    // Fists at the eyes (the arm's spread undone, so the hands meet in front of the face), sobbing.
    auto sob = [](float t, float shake) {
        return at(t)
            .set(Chest, {14 + 3 * shake, 0, 0})
            .set(Head, {15 - 4 * shake, 0, 2 * shake})
            .set(UpperArmL, {-80, 0, 15 - 4 * shake})
            .set(UpperArmR, {-80, 0, -15 + 4 * shake})
            .set(LowerArmL, {-70, 0, 0})
            .set(LowerArmR, {-70, 0, 0})
            .set(UpperLegL, {0, 0, -3})
            .set(UpperLegR, {0, 0, 3})
            .lift({0, -0.01f * (1 + shake), 0});
    };
    return makeClip(s, "cry", 1.2f, true, {sob(0, 0), sob(0.3f, 1), sob(0.6f, 0), sob(0.9f, 1), sob(1.2f, 0)},
                    problems);
}

ClipPtr standUpClip(const CharacterSkeleton& s, std::vector<std::string>& problems) {
    const vec3 rest = s[Pelvis].pivot;
    // Lying face down with the pelvis at the model's origin, head toward +z.
    auto lying = at(0)
                     .set(Pelvis, {90, 0, 0})
                     .set(Head, {-35, 0, 0})
                     .set(UpperArmL, {-50, 0, -10})
                     .set(UpperArmR, {-50, 0, 10})
                     .set(LowerArmL, {-70, 0, 0})
                     .set(LowerArmR, {-70, 0, 0})
                     .lift(-rest);
    // Up on hands and knees.
    auto kneel = at(0.5f)
                     .set(Pelvis, {60, 0, 0})
                     .set(Chest, {15, 0, 0})
                     .set(Head, {-40, 0, 0})
                     .set(UpperLegL, {-100, 0, 0})
                     .set(UpperLegR, {-100, 0, 0})
                     .set(LowerLegL, {130, 0, 0})
                     .set(LowerLegR, {130, 0, 0})
                     .set(UpperArmL, {-75, 0, -10})
                     .set(UpperArmR, {-75, 0, 10})
                     .lift(vec3(0, 0.17f, -0.05f) - rest);
    // A squat, hands off the floor.
    auto squat = at(0.95f)
                     .set(Pelvis, {30, 0, 0})
                     .set(Chest, {20, 0, 0})
                     .set(Head, {-25, 0, 0})
                     .set(UpperLegL, {-80, 0, 0})
                     .set(UpperLegR, {-80, 0, 0})
                     .set(LowerLegL, {100, 0, 0})
                     .set(LowerLegR, {100, 0, 0})
                     .set(UpperArmL, {-30, 0, 0})
                     .set(UpperArmR, {-30, 0, 0})
                     .lift(vec3(0, 0.25f, 0) - rest);
    return makeClip(s, "standup_facedown", 1.4f, false, {lying, kneel, squat, at(1.4f)}, problems);
}

}  // namespace

AnimatorControllerPtr makeCharacterController(const CharacterSkeleton& skeleton, std::vector<std::string>& problems) {
    using P = AnimatorControllerSettings::Parameter;
    using T = AnimatorControllerSettings::Transition;
    AnimatorControllerSettings s;
    for (const char* name : {"idle", "run", "happy", "cry", "standup_facedown"}) {
        s.parameters.push_back(P{.name = name, .type = ParameterType::Trigger});
        s.states.push_back({.name = name, .clip = name});
    }
    s.clips = {idleClip(skeleton, problems), runClip(skeleton, problems), happyClip(skeleton, problems),
               cryClip(skeleton, problems), standUpClip(skeleton, problems)};
    for (const ClipPtr& c : s.clips)
        if (!c) return nullptr;
    s.defaultState = "idle";
    auto onTrigger = [](const char* name, float fade, bool restarts = false) {
        return T{.from = std::string(kAnyState),
                 .to = name,
                 .conditions = {{name, true}},
                 .fadeSeconds = fade,
                 .canTransitionToSelf = restarts};
    };
    // Order matters when triggers meet in one frame: "idle" before "happy" (see the header).
    s.transitions = {
        onTrigger("standup_facedown", 0.15f, true),
        onTrigger("cry", 0.2f),
        onTrigger("run", 0.2f),
        onTrigger("idle", 0.25f),
        onTrigger("happy", 0.2f),
        T{.from = "standup_facedown", .to = "idle", .exitTime = 1.0f, .fadeSeconds = 0.3f},
    };
    return AnimatorController::build(s, problems);
}

}  // namespace tumble
