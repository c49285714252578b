#pragma once
#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "game/content/character_look.h"

namespace tumble {

/// The eleven bones of a character, parents before children.
enum class Bone {
    Pelvis,
    Chest,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
};
inline constexpr int kBoneCount = 11;

/// How a bone's body is tied to its parent's.
enum class JointKind { None, Hinge, ConeTwist };

/// One bone of the rig. The bone's own object is its pivot, which the animator turns; the
/// rigid body sits on a child at the middle of the limb, so that physics turns each limb
/// about its centre of mass while animation turns it about its joint.
struct BoneDef {
    const char* name;  ///< the bone's object, as the animation clips name it
    int parent;        ///< index of the parent bone; -1 for the pelvis, which hangs off the model
    vec3 pivot;        ///< rest position of the pivot in the parent bone's space (the model's for the pelvis)
    quat rotation;     ///< rest rotation in the parent bone's space
    vec3 bodyOffset;   ///< centre of the body in the bone's space
    bool sphere;       ///< a sphere of `radius` (the head); else a capsule
    float radius;
    float height;     ///< capsule length, caps included
    int axis;         ///< capsule axis in the bone's space (0 x, 1 y, 2 z)
    float mass;       ///< kg; the pelvis is the heaviest, neighbours stay within 10:1
    JointKind joint;  ///< to the parent's body, at the pivot
    vec3 jointAxis;   ///< hinge axis or twist axis, in the bone's space
    vec3 jointSecondary;
    vec3 limits;  ///< hinge: (lower, upper, 0); cone twist: (swing1, swing2, twist); degrees
};

/// The rig of one character shape: its bones in rest pose, standing with the soles at the
/// model's origin, facing +z. This is the skeleton description a character template keeps.
struct CharacterSkeleton {
    std::array<BoneDef, kBoneCount> bones;
    /// Sole to the top of the head.
    float height = 0;

    const BoneDef& operator[](Bone b) const { return bones[static_cast<int>(b)]; }
    /// Rest position of a bone's pivot in the model's space.
    vec3 modelPivot(Bone b) const;
    /// Rest rotation of a bone in the model's space.
    quat modelRotation(Bone b) const;
};

/// The rig for a body of these proportions.
CharacterSkeleton makeCharacterSkeleton(const CharacterProportions& body);

}  // namespace tumble
