#pragma once
#include "engine/physics/joint.h"

namespace tumble {

/// One rotation about `axis` through `anchor`, optionally limited to [lower, upper] degrees
/// measured from the pose in which the joint started.
class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    float lowerLimit() const { return lower_; }
    float upperLimit() const { return upper_; }
    /// Degrees; lower <= upper, each within [-180, 180] (bad values are logged and ignored).
    void setLimits(float lowerDegrees, float upperDegrees);
    void setUseLimits(bool on);

    std::unique_ptr<btTypedConstraint> buildConstraint(btRigidBody& a, btRigidBody* b, const btTransform& frameA,
                                                       const btTransform& frameB) const override;
    void applyLimits(btTypedConstraint& c) const override;

protected:
    int mainFrameAxis() const override { return 2; }

private:
    float lower_ = 0;
    float upper_ = 0;
    bool useLimits_ = false;
};

}  // namespace tumble
