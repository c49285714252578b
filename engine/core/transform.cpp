/*
 * Setters write the local values and mark the cached world matrix and world rotation stale down
 * the subtree. The const getters rebuild a stale cache on demand, asking the parent first, so even
 * a read may write the mutable caches. World setters convert their input into the parent's space
 * and hand it to the local setters. Hierarchy calls go through the owning GameObject, which holds
 * the tree.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace tumble {

void Transform::markDirty() {
    // For each cache, a clean node has clean ancestors, so a node dirty in both has its whole
    // subtree dirty in both already.
    if (dirty_ && rotationDirty_) return;
    dirty_ = rotationDirty_ = true;
    for (auto& ch : owner_.children_) ch->transform_.markDirty();
}

void Transform::setLocalPosition(vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(quat q) {
    // Kept at unit length, because the matrix conversion of a longer or shorter quaternion would
    // no longer be a pure rotation.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(vec3 s) {
    localScale_ = s;
    markDirty();
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform_ : nullptr;
}

const mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(mat4(1), localScale_);
        Transform* p = parent();
        // The parent stands on the left because glm multiplies column vectors: under a parent at x
        // = 10 with scale 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

vec3 Transform::position() const { return vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(vec3 p) {
    Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

quat Transform::rotation() const {
    // Kept like the matrix: the physics sync asks every body for it several times a step.
    if (rotationDirty_) {
        Transform* p = parent();
        worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(quat q) {
    Transform* p = parent();
    // World is parent * local, so local is inverse(parent) * world; the factors do not commute.
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

vec3 Transform::transformPoint(vec3 local) const {
    return vec3(localToWorldMatrix() * vec4(local, 1));
}

vec3 Transform::inverseTransformPoint(vec3 world) const {
    return vec3(glm::inverse(localToWorldMatrix()) * vec4(world, 1));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    owner_.setParent(parent ? &parent->owner_ : nullptr, keepWorld);
}

size_t Transform::childCount() const { return owner_.childCount(); }

Transform& Transform::child(size_t index) const { return owner_.child(index).transform_; }

Transform* Transform::find(std::string_view path) const {
    GameObject* o = owner_.find(path);
    return o ? &o->transform_ : nullptr;
}

}  // namespace tumble
