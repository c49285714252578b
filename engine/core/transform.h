#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace tumble {

class GameObject;

/// Placement of a GameObject: local position, rotation and scale relative to its parent,
/// with world values derived through the parent chain. Every GameObject has exactly one.
/// The hierarchy itself (parent, ordered children) lives on the GameObject; the accessors
/// here read it for convenience.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat q);
    void setLocalScale(vec3 s);
    vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(vec3 degrees) { setLocalRotation(eulerDegrees(degrees)); }

    vec3 position() const;
    void setPosition(vec3 p);
    /// World rotation: the product of the rotations up the chain (scale signs ignored).
    quat rotation() const;
    void setRotation(quat q);
    vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(vec3 degrees) { setRotation(eulerDegrees(degrees)); }
    /// Approximate world scale: the product of the local scales up the chain.
    vec3 lossyScale() const;

    const mat4& localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    vec3 transformPoint(vec3 local) const;
    vec3 inverseTransformPoint(vec3 world) const;
    vec3 transformDirection(vec3 local) const { return rotation() * local; }

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }

    /// Parent's transform, or nullptr for an object at the top of the scene.
    Transform* parent() const;
    /// Re-parents the object (nullptr: to the top of the scene). With `keepWorld` the world
    /// position, rotation and scale are kept; otherwise the local values are kept.
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const;
    Transform& child(size_t index) const;
    /// Descendant at a relative path of child names ("_Start/cannon"), or nullptr.
    Transform* find(std::string_view path) const;

private:
    friend class GameObject;
    void markDirty();

    GameObject& owner_;
    vec3 localPosition_{0, 0, 0};
    quat localRotation_ = identityRotation();
    vec3 localScale_{1, 1, 1};
    mutable mat4 world_{1};
    mutable bool dirty_ = true;
    mutable quat worldRotation_ = identityRotation();
    mutable bool rotationDirty_ = true;
};

}  // namespace tumble
