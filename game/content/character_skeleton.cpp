#include "game/content/character_skeleton.h"

namespace tumble {

namespace {

// Arms hang a little away from the body, so that a hand clears the hip in the rest pose.
constexpr float kArmSpreadDegrees = 15;
// The pelvis centre sits this far above the hip joints.
constexpr float kHipDrop = 0.04f;
// The spine joint sits this far above the pelvis centre.
constexpr float kSpineRise = 0.06f;

quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), vec3(0, 0, 1)); }

// Masses in kg: the pelvis heaviest (it decides when the figure sleeps), every limb within
// 10:1 of its neighbour so that the joints stay stiff.
constexpr float kPelvisMass = 3.0f, kChestMass = 2.4f, kHeadMass = 1.2f;
constexpr float kUpperArmMass = 0.45f, kLowerArmMass = 0.35f, kUpperLegMass = 0.9f, kLowerLegMass = 0.7f;

}  // namespace

vec3 CharacterSkeleton::modelPivot(Bone b) const {
    const BoneDef* d = &(*this)[b];
    vec3 p = d->pivot;
    for (int parent = d->parent; parent >= 0; parent = bones[parent].parent)
        p = bones[parent].pivot + bones[parent].rotation * p;
    return p;
}

quat CharacterSkeleton::modelRotation(Bone b) const {
    const BoneDef* d = &(*this)[b];
    quat q = d->rotation;
    for (int parent = d->parent; parent >= 0; parent = bones[parent].parent) q = bones[parent].rotation * q;
    return q;
}

CharacterSkeleton makeCharacterSkeleton(const CharacterProportions& b) {
    const quat none = identityRotation();
    const float thigh = b.legLength / 2, shin = b.legLength / 2;
    const float upperArm = b.armLength / 2, lowerArm = b.armLength / 2;
    const float hipX = b.pelvisWidth / 4;
    const float shoulderX = b.shoulderWidth / 2;
    const float shoulderY = b.chestLength - b.armRadius - 0.006f;
    const float headUp = b.headRadius * 0.88f;  // the chin tucks a little into the collar

    const vec3 cone90(90, 90, 0), hip(45, 45, 0), neck(45, 45, 90);
    const vec3 down(0, -1, 0), up(0, 1, 0), side(1, 0, 0), front(0, 0, 1);
    using enum JointKind;
    CharacterSkeleton s;
    auto pelvisY = b.legLength + kHipDrop;
    // name, parent, pivot, rotation, body offset, sphere, radius, height, axis, mass, joint, axis, secondary, limits
    s.bones = {{
        {"pelvis", -1, {0, pelvisY, 0}, none, {0, 0, 0}, false, b.pelvisRadius, b.pelvisWidth, 0, kPelvisMass, None,
         side, up, {}},
        {"chest", 0, {0, kSpineRise, 0}, none, {0, b.chestLength / 2, 0}, false, b.chestRadius,
         b.chestLength + 0.02f, 1, kChestMass, Hinge, side, up, {-45, 90, 0}},
        {"head", 1, {0, b.chestLength, 0}, none, {0, headUp, 0}, true, b.headRadius, 0, 1, kHeadMass, ConeTwist, up,
         front, neck},
        {"upperArm.L", 1, {-shoulderX, shoulderY, 0}, aboutZ(-kArmSpreadDegrees), {0, -upperArm / 2, 0}, false,
         b.armRadius, upperArm, 1, kUpperArmMass, ConeTwist, down, front, cone90},
        {"lowerArm.L", 3, {0, -upperArm, 0}, none, {0, -lowerArm / 2, 0}, false, b.armRadius * 0.95f, lowerArm, 1,
         kLowerArmMass, Hinge, side, down, {-90, 0, 0}},
        {"upperArm.R", 1, {shoulderX, shoulderY, 0}, aboutZ(kArmSpreadDegrees), {0, -upperArm / 2, 0}, false,
         b.armRadius, upperArm, 1, kUpperArmMass, ConeTwist, down, front, cone90},
        {"lowerArm.R", 5, {0, -upperArm, 0}, none, {0, -lowerArm / 2, 0}, false, b.armRadius * 0.95f, lowerArm, 1,
         kLowerArmMass, Hinge, side, down, {-90, 0, 0}},
        {"upperLeg.L", 0, {-hipX, -kHipDrop, 0}, none, {0, -thigh / 2, 0}, false, b.legRadius, thigh, 1, kUpperLegMass,
         ConeTwist, down, front, hip},
        {"lowerLeg.L", 7, {0, -thigh, 0}, none, {0, -shin / 2, 0}, false, b.legRadius * 0.95f, shin, 1, kLowerLegMass,
         Hinge, side, down, {0, 90, 0}},
        {"upperLeg.R", 0, {hipX, -kHipDrop, 0}, none, {0, -thigh / 2, 0}, false, b.legRadius, thigh, 1, kUpperLegMass,
         ConeTwist, down, front, hip},
        {"lowerLeg.R", 9, {0, -thigh, 0}, none, {0, -shin / 2, 0}, false, b.legRadius * 0.95f, shin, 1, kLowerLegMass,
         Hinge, side, down, {0, 90, 0}},
    }};
    s.height = s.modelPivot(Bone::Head).y + headUp + b.headRadius;
    return s;
}

}  // namespace tumble
