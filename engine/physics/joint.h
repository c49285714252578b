#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace tumble {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct SimJoint;
}

/// Base of the joints: ties the Rigidbody on this object to `connectedBody` (or to a fixed
/// point of the world when none). The joint frame is placed once, in world space, from
/// `anchor` and the axes (local to this object) when the joint first enters the
/// simulation; both bodies keep that frame in their own coordinates from then on, so the
/// bodies do not jump when it starts. The two bodies do not collide with each other unless
/// enableCollision is set. While either body is out of the simulation (disabled, or the
/// connected one destroyed) the joint holds nothing.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_.get(); }
    /// Changing it places the frame again at the next step.
    void setConnectedBody(Rigidbody* body);
    vec3 anchor() const { return anchor_; }
    void setAnchor(vec3 localPoint);
    /// Main axis: the hinge axis, or the twist axis of a cone-twist joint.
    vec3 axis() const { return axis_; }
    /// Any direction not along `axis`; it orients the rest of the frame (the first swing
    /// limit of a cone-twist joint bends the main axis toward it).
    vec3 secondaryAxis() const { return secondaryAxis_; }
    void setAxes(vec3 axis, vec3 secondaryAxis);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    /// Whether the simulation holds this joint's constraint now.
    bool isSimulated() const;

    /// Builds the Bullet constraint between the frames (in each body's space). Internal.
    virtual std::unique_ptr<btTypedConstraint> buildConstraint(btRigidBody& a, btRigidBody* b,
                                                               const btTransform& frameA,
                                                               const btTransform& frameB) const = 0;
    /// Rewrites the limits of a constraint this joint built. Internal.
    virtual void applyLimits(btTypedConstraint& c) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Subclasses call this when a limit changes.
    void limitsChanged();
    /// Subclasses choose which frame axis carries `axis` (hinge: z, cone twist: x).
    virtual int mainFrameAxis() const = 0;

private:
    friend class PhysicsWorld;
    void frameChanged();

    PhysicsWorld* physics_ = nullptr;
    detail::SimJoint* sim_ = nullptr;
    Ref<Rigidbody> connected_;
    bool hasConnection_ = false;  // told a body, which may since be gone
    vec3 anchor_{0};
    vec3 axis_{1, 0, 0};
    vec3 secondaryAxis_{0, 1, 0};
    bool enableCollision_ = false;
    // Frames in each body's space, placed once; reset when the anchor, axes or bodies change.
    struct Frames {
        vec3 posA, posB;
        quat rotA, rotB;
    };
    std::optional<Frames> frames_;
};

}  // namespace tumble
