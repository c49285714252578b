#pragma once
#include "engine/physics/joint.h"

namespace tumble {

/// A ball joint whose main axis may swing within an elliptic cone and twist about itself:
/// swing1 is the half-angle toward the secondary axis, swing2 the half-angle toward the
/// third frame axis, twist the half-angle about the main axis (degrees, from the pose in
/// which the joint started). Ragdoll necks, hips and shoulders.
class ConeTwistJoint : public Joint {
public:
    float swing1() const { return swing1_; }
    float swing2() const { return swing2_; }
    float twist() const { return twist_; }
    /// Each in [0, 180] degrees (bad values are logged and ignored).
    void setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

    std::unique_ptr<btTypedConstraint> buildConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                       const btTransform& frameB) const override;
    void applyLimits(btTypedConstraint& c) const override;

protected:
    int mainFrameAxis() const override { return 0; }

private:
    float swing1_ = 45;
    float swing2_ = 45;
    float twist_ = 45;
};

}  // namespace tumble
