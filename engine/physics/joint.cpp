/*
 * Keeps a joint's settings and tells PhysicsWorld when they change. Changes to the anchor, axes or
 * connected body drop the placed frames, while limit changes are written straight into the live
 * constraint. onEnable looks up the service and attaches; until then physics_ is null and the
 * setters only store values.
 */
#include "engine/physics/joint.h"

#include <cassert>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sim_objects.h"
#include "engine/platform/log.h"

namespace tumble {

Joint::~Joint() {
    if (physics_ && sim_) physics_->detach(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connected_ = body ? body->refAs<Rigidbody>() : Ref<Rigidbody>();
    hasConnection_ = body != nullptr;
    frameChanged();
}

void Joint::setAnchor(vec3 localPoint) {
    anchor_ = localPoint;
    frameChanged();
}

void Joint::setAxes(vec3 axis, vec3 secondaryAxis) {
    // The negated comparison catches NaN and near-zero lengths; the finite check catches infinite
    // axes, whose length would pass.
    if (!(glm::length(axis) > 1e-6f) || !std::isfinite(axis.x + axis.y + axis.z)) {
        world().log().error("Joint on '" + gameObject().name() + "': the axis must be a non-zero vector; kept the old axes");
        return;
    }
    axis_ = axis;
    secondaryAxis_ = secondaryAxis;
    frameChanged();
}

void Joint::setEnableCollision(bool on) {
    // The frames are kept, since collision between the bodies does not affect where the joint
    // sits.
    enableCollision_ = on;
    if (physics_) physics_->jointChanged(*this);
}

bool Joint::isSimulated() const {
    if (!sim_) return false;
    physics_->ensureStructure();
    // sim_ is tested again because ensureStructure may have changed what the simulation holds.
    return sim_ && sim_->constraint != nullptr;
}

void Joint::frameChanged() {
    frames_.reset();
    if (physics_) physics_->jointChanged(*this);
}

void Joint::limitsChanged() {
    if (!sim_ || !sim_->constraint) return;
    applyLimits(*sim_->constraint);
    // A sleeping body would otherwise not respond to the new limits.
    if (sim_->a) physics_->wakeIsland(*sim_->a);
}

void Joint::onEnable() {
    physics_ = world().service<PhysicsWorld>();
    assert(physics_ && "Joint: register the PhysicsWorld service on the world before adding physics components");
    if (!physics_) {
        // Release builds skip the assert: stay out of the simulation rather than crash.
        world().log().error("Joint on '" + gameObject().name() + "' has no PhysicsWorld service to join");
        return;
    }
    physics_->attach(*this);
}

void Joint::onDisable() {
    if (physics_) physics_->detach(*this);
}

}  // namespace tumble
