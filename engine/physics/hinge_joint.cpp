/*
 * Holds the hinge's angle limits and turns them into Bullet's hinge constraint. The setters store
 * their values first and then call limitsChanged, which leads back to applyLimits when a
 * constraint exists.
 */
#include "engine/physics/hinge_joint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(lowerDegrees <= upperDegrees && lowerDegrees >= -180 && upperDegrees <= 180)) {
        world().log().error("HingeJoint on '" + gameObject().name() +
                            "': limits need -180 <= lower <= upper <= 180 degrees; kept the old limits");
        return;
    }
    lower_ = lowerDegrees;
    upper_ = upperDegrees;
    // Setting limits also switches them on; setUseLimits(false) frees the hinge but keeps the
    // stored angles.
    useLimits_ = true;
    limitsChanged();
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    limitsChanged();
}

std::unique_ptr<btTypedConstraint> HingeJoint::buildConstraint(btRigidBody& a, btRigidBody* b,
                                                               const btTransform& frameA,
                                                               const btTransform& frameB) const {
    // Bullet's hinge turns about the frames' z axis.
    if (b) return std::make_unique<btHingeConstraint>(a, *b, frameA, frameB);
    return std::make_unique<btHingeConstraint>(a, frameA);
}

void HingeJoint::applyLimits(btTypedConstraint& c) const {
    // The cast relies on c being a constraint that buildConstraint made.
    auto& hinge = static_cast<btHingeConstraint&>(c);
    if (useLimits_)
        hinge.setLimit(btRadians(lower_), btRadians(upper_));
    else
        hinge.setLimit(1, -1);  // lower above upper: free
}

}  // namespace tumble
