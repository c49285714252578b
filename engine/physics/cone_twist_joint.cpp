/*
 * Supplies the Bullet constraint and the angular limits for a joint that swings in a cone and
 * twists. Building and limiting are separate steps: buildConstraint sets no limits, so applyLimits
 * has to run on its result.
 */
#include "engine/physics/cone_twist_joint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

void ConeTwistJoint::setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    // NaN fails both comparisons and is refused. One bad angle rejects all three, so the limits
    // never end up half updated.
    auto ok = [](float d) { return d >= 0 && d <= 180; };
    if (!ok(swing1Degrees) || !ok(swing2Degrees) || !ok(twistDegrees)) {
        world().log().error("ConeTwistJoint on '" + gameObject().name() +
                            "': each limit must be in [0, 180] degrees; kept the old limits");
        return;
    }
    swing1_ = swing1Degrees;
    swing2_ = swing2Degrees;
    twist_ = twistDegrees;
    limitsChanged();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::buildConstraint(btRigidBody& a, btRigidBody* b,
                                                                   const btTransform& frameA,
                                                                   const btTransform& frameB) const {
    // Bullet twists about the frames' x axis and swings about z (swing1) and y (swing2).
    if (b) return std::make_unique<btConeTwistConstraint>(a, *b, frameA, frameB);
    // Without a second body, Bullet ties the joint to a fixed point in the world.
    return std::make_unique<btConeTwistConstraint>(a, frameA);
}

void ConeTwistJoint::applyLimits(btTypedConstraint& c) const {
    // The cast is unchecked, so c must be a cone-twist constraint.
    static_cast<btConeTwistConstraint&>(c).setLimit(btRadians(swing1_), btRadians(swing2_), btRadians(twist_));
}

}  // namespace tumble
