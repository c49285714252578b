#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/content/character_look.h"
#include "game/content/character_skeleton.h"

namespace tumble {

class GameObject;
class Material;
class Mesh;

/// The visible parts of one look, made once: meshes and materials that every clone of the
/// look's template shares (recolouring one material recolours them all). Each part hangs off
/// the rigid body of its bone, so it follows the bone when animated and the body when limp.
/// Shapes follow the colliders, so what the player sees is what hits the platforms.
class CharacterWardrobe {
public:
    CharacterWardrobe(const CharacterLook& look, const CharacterSkeleton& skeleton);

    /// Adds the parts of `bone` as children of its body object `body`, on `layer`.
    void dress(GameObject& body, Bone bone, int layer) const;

private:
    struct Part {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        vec3 position{0};
        quat rotation = identityRotation();
        vec3 scale{1};
    };
    void add(Bone bone, Part part) { parts_[static_cast<int>(bone)].push_back(std::move(part)); }
    void addHead(const CharacterLook& look, const CharacterSkeleton& skeleton, const std::shared_ptr<Material>& skin);
    void addPattern(const CharacterLook& look, const CharacterSkeleton& skeleton);
    void addAccessory(Accessory a, const CharacterSkeleton& skeleton, const std::shared_ptr<Material>& accent);

    std::array<std::vector<Part>, kBoneCount> parts_;
};

/// A ring (a torus, or an arc of one) lying in the xy plane: `radius` from the centre to the
/// middle of the tube, `tube` the tube's radius, from `fromDegrees` to `toDegrees` about z
/// (0 is +x, 90 is +y).
std::shared_ptr<Mesh> makeRing(float radius, float tube, float fromDegrees = 0, float toDegrees = 360,
                               int segments = 32, int sides = 10);

}  // namespace tumble
