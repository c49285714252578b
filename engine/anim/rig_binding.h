#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/pose.h"
#include "engine/core/ref.h"

namespace tumble {

class GameObject;

/// The first object named `name` in `root`'s subtree (root included), depth first in child
/// order, or nullptr. Bone names are unique within a rig, so the first is the one.
GameObject* findBone(GameObject& root, std::string_view name);

/// Ties a controller's bones to the GameObjects of one rig and remembers their rest pose
/// (the local values they had when bound), which stands in for any bone a clip does not
/// animate. Bones are held weakly: one destroyed later is skipped from then on.
class RigBinding {
public:
    /// Finds every bone of `controller` under `root` and records the rest pose. Returns the
    /// names of the bones not found; their tracks are ignored.
    std::vector<std::string> bind(GameObject& root, const AnimatorController& controller);
    bool bound() const { return bound_; }

    /// One entry per controller bone: local values at bind time (identity and zero for a
    /// bone not found).
    const Pose& restPose() const { return rest_; }
    /// Writes the animated channels of `pose` to the live bones.
    void apply(const Pose& pose, const AnimatorController& controller) const;
    /// Reads the live bones' local values into `out` (the rest values for bones gone).
    void capture(Pose& out) const;

private:
    std::vector<Ref<GameObject>> bones_;
    Pose rest_;
    bool bound_ = false;
};

}  // namespace tumble
