/*
 * Links a controller's bones to scene objects by name and moves poses between the two. bind fills
 * bones_ and rest_ with one entry per controller bone; after that the shared index is the only
 * link, so apply needs the controller that was bound. capture goes the other way, from the objects
 * into a pose.
 */
#include "engine/anim/rig_binding.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace tumble {

GameObject* findBone(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (GameObject* found = findBone(root.child(i), name)) return found;
    return nullptr;
}

std::vector<std::string> RigBinding::bind(GameObject& root, const AnimatorController& controller) {
    std::vector<std::string> missing;
    const auto& bones = controller.bones();
    bones_.assign(bones.size(), Ref<GameObject>());
    rest_ = Pose();
    rest_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        GameObject* bone = findBone(root, bones[i].name);
        if (!bone) {
            // The entry keeps its empty reference and identity rest values, so later bones keep
            // their index.
            missing.push_back(bones[i].name);
            continue;
        }
        bones_[i] = bone->ref();
        rest_.rotations[i] = bone->transform().localRotation();
        rest_.positions[i] = bone->transform().localPosition();
    }
    bound_ = true;
    return missing;
}

void RigBinding::apply(const Pose& pose, const AnimatorController& controller) const {
    const auto& bones = controller.bones();
    // Before bind, bones_ is empty, so nothing is written.
    const size_t n = std::min({bones_.size(), bones.size(), pose.rotations.size(), pose.positions.size()});
    for (size_t i = 0; i < n; ++i) {
        GameObject* bone = bones_[i].get();
        if (!bone) continue;
        if (bones[i].rotation) bone->transform().setLocalRotation(pose.rotations[i]);
        if (bones[i].position) bone->transform().setLocalPosition(pose.positions[i]);
    }
}

void RigBinding::capture(Pose& out) const {
    // Copying the rest pose first sizes the output and leaves a value wherever a reference is
    // empty.
    out = rest_;
    for (size_t i = 0; i < bones_.size(); ++i)
        if (GameObject* bone = bones_[i].get()) {
            out.rotations[i] = bone->transform().localRotation();
            out.positions[i] = bone->transform().localPosition();
        }
}

}  // namespace tumble
