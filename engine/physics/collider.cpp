/*
 * Ties a collider component to the physics world: enabling attaches it, disabling or destroying
 * detaches it. Property changes are stored at once and passed on only while sim_ is set, so they
 * are also fine before the collider is enabled.
 */
#include "engine/physics/collider.h"

#include <cassert>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sim_objects.h"
#include "engine/platform/log.h"

namespace tumble {

Collider::~Collider() {
    if (physics_ && sim_) physics_->detach(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(vec3 c) {
    center_ = c;
    shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& m) {
    std::string problem = checkMaterial(m);
    // Bad values are only reported here; the clamped material is still applied.
    if (!problem.empty()) world().log().error(problem + " (on '" + gameObject().name() + "'); clamped");
    material_ = clampMaterial(m);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!sim_) return nullptr;
    // Must run before sim_->body is read, so that the answer comes from an up-to-date structure.
    physics_->ensureStructure();
    return sim_->body ? sim_->body->rb : nullptr;
}

void Collider::shapeChanged() {
    if (physics_ && sim_) physics_->colliderChanged(*this);
}

void Collider::onEnable() {
    physics_ = world().service<PhysicsWorld>();
    assert(physics_ && "Collider: register the PhysicsWorld service on the world before adding physics components");
    if (!physics_) {
        // Release builds skip the assert: stay out of the simulation rather than crash.
        world().log().error("Collider on '" + gameObject().name() + "' has no PhysicsWorld service to join");
        return;
    }
    // A data problem is logged but does not stop the collider from being attached.
    if (std::string problem = dataProblem(); !problem.empty())
        world().log().error(problem + " (on '" + gameObject().name() + "')");
    physics_->attach(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->detach(*this);
}

}  // namespace tumble
