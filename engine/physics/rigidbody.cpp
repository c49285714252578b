/*
 * Checks and stores a body's settings, and reads or changes its motion through the Bullet body
 * that PhysicsWorld holds for it. Settings stay in members, so one set before onEnable is there
 * when attach runs. Calls on live motion ask prepare for the SimBody first; when there is none,
 * reads return a fallback and changes of motion are dropped. Forces and velocity changes wake the
 * island before they touch the body.
 */
#include "engine/physics/rigidbody.h"

#include <cassert>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/explosion.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sim_objects.h"
#include "engine/physics/sleep_tracker.h"
#include "engine/platform/log.h"

namespace tumble {

using detail::toBt;
using detail::toGlm;

namespace {
bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
    if (physics_ && sim_) physics_->detach(*this);
}

// Returns the opposite of ok, so callers state the valid range and leave on true. They test before
// they store, which keeps the old value after bad input.
bool Rigidbody::rejected(bool ok, const char* what) {
    if (!ok) world().log().error(std::string("Rigidbody on '") + gameObject().name() + "': " + what + "; ignored");
    return !ok;
}

void Rigidbody::onEnable() {
    physics_ = world().service<PhysicsWorld>();
    assert(physics_ && "Rigidbody: register the PhysicsWorld service on the world before adding physics components");
    if (!physics_) {
        // Release builds skip the assert: stay out of the simulation rather than crash.
        world().log().error("Rigidbody on '" + gameObject().name() + "' has no PhysicsWorld service to join");
        return;
    }
    // The constructor stores its mass unchecked, so it is tested here before attach. The negated
    // comparison is true for NaN as well as for zero and negative values; isfinite adds infinity.
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        world().log().error("Rigidbody on '" + gameObject().name() + "': mass " + std::to_string(mass_) +
                            " must be > 0; using 1");
        mass_ = 1;
    }
    physics_->attach(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->detach(*this);
}

// ---- settings ---------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
    if (rejected(mass > 0 && std::isfinite(mass), "mass must be > 0")) return;
    mass_ = mass;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (!physics_) return;
    // kinematic_ already holds the new mode when prepare runs. With no SimBody the flag is just
    // stored.
    if (detail::SimBody* b = physics_->prepare(*this)) physics_->switchKinematic(*b, kinematic);
}

void Rigidbody::setDamping(float linear, float angular) {
    // NaN fails these comparisons, so the range test needs no isfinite.
    if (rejected(linear >= 0 && linear <= 1 && angular >= 0 && angular <= 1, "damping must be in [0, 1]")) return;
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setFreezePosition(glm::bvec3 frozen) {
    freezePosition_ = frozen;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setFreezeRotation(glm::bvec3 frozen) {
    freezeRotation_ = frozen;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setContinuousCollision(bool on) {
    ccd_ = on;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setMinInertiaRatio(float ratio) {
    if (rejected(ratio >= 0 && ratio <= 1, "minInertiaRatio must be in [0, 1]")) return;
    minInertiaRatio_ = ratio;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setSleepThreshold(float energyPerKg) {
    if (rejected(energyPerKg >= 0 && std::isfinite(energyPerKg), "sleepThreshold must be >= 0")) return;
    sleepThreshold_ = energyPerKg;
}

// ---- state ------------------------------------------------------------------------

vec3 Rigidbody::velocity() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    return b ? toGlm(b->body->getLinearVelocity()) : vec3(0);
}

// The factor multiplies per axis: with a linear factor of (1, 0, 1), a velocity of (3, 4, 0) is
// set as (3, 0, 0).
void Rigidbody::setVelocity(vec3 v) {
    if (rejected(finite(v), "velocity must be finite")) return;
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    if (!b || kinematic_) return;
    physics_->wakeIsland(*b);  // a sleeping body would drop the change
    // Bullet applies the axis locks to forces only: keep frozen axes still here too.
    b->body->setLinearVelocity(toBt(v) * b->body->getLinearFactor());
}

vec3 Rigidbody::angularVelocity() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    return b ? toGlm(b->body->getAngularVelocity()) : vec3(0);
}

void Rigidbody::setAngularVelocity(vec3 w) {
    if (rejected(finite(w), "angular velocity must be finite")) return;
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    if (!b || kinematic_) return;
    physics_->wakeIsland(*b);
    b->body->setAngularVelocity(toBt(w) * b->body->getAngularFactor());
}

vec3 Rigidbody::position() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    return b ? toGlm(b->body->getWorldTransform().getOrigin()) : transform().position();
}

quat Rigidbody::rotation() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    return b ? toGlm(b->body->getWorldTransform().getRotation()) : transform().rotation();
}

// ---- forces -----------------------------------------------------------------------

void Rigidbody::addForce(vec3 v, ForceMode mode) {
    if (rejected(finite(v), "force must be finite")) return;
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    if (!b || kinematic_) return;
    physics_->wakeIsland(*b);
    btRigidBody& body = *b->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(v));
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again
            // when it integrates. For mass 4 the inverse is 0.25, so an acceleration of 2 becomes
            // a force of 8. The kinematic return above matters here, since Bullet gives such
            // bodies an inverse mass of 0.
            body.applyCentralForce(toBt(v) / body.getInvMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(v));
            break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so mass plays no part. The factor masks just the
            // added part, because setLinearVelocity does not apply it.
            body.setLinearVelocity(body.getLinearVelocity() + toBt(v) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::addExplosionForce(float strength, vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (rejected(std::isfinite(strength) && finite(centre) && radius >= 0 && std::isfinite(upwardsModifier),
                  "explosion needs finite values and a radius >= 0"))
        return;
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    if (!b || kinematic_) return;
    const btTransform& xf = b->body->getWorldTransform();
    vec3 com = toGlm(xf.getOrigin());
    std::optional<vec3> closest;
    // With no solids the Bullet shape is just the placeholder sphere, so a distance to it would
    // not belong to any collider. Triggers are not in solids and do not count.
    if (!b->solids.empty()) closest = detail::closestPoint(*b->body->getCollisionShape(), xf, centre);
    // Inside the colliders, or without any: measure from the body's centre.
    vec3 point = closest ? *closest : com;
    std::optional<vec3> push = detail::explosionPush(point, com - centre, strength, centre, radius, upwardsModifier);
    // addForce does the waking, so a body that gets no push is not woken by this call.
    if (push) addForce(*push, mode);
}

// Only records a target for the simulation to take up; position() is not changed by this call. A
// second call before then replaces the first. Position and rotation have separate flags, so either
// can be given alone.
void Rigidbody::movePosition(vec3 position) {
    if (rejected(finite(position), "movePosition needs a finite position")) return;
    if (!sim_) return;
    sim_->targetPosition = position;
    sim_->hasTargetPosition = true;
}

void Rigidbody::moveRotation(quat rotation) {
    // A zero quaternion has no direction to normalize, so it is refused. A longer one is accepted
    // and scaled: w = 2 with x, y and z at 0 is stored as w = 1.
    if (rejected(std::isfinite(rotation.w) && glm::length(rotation) > 0, "moveRotation needs a finite rotation")) return;
    if (!sim_) return;
    sim_->targetRotation = glm::normalize(rotation);
    sim_->hasTargetRotation = true;
}

// ---- sleep ------------------------------------------------------------------------

bool Rigidbody::isSleeping() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    if (!b) return false;
    // A kinematic body sleeps while it is not being moved.
    if (kinematic_) return b->body->getActivationState() == ISLAND_SLEEPING;
    // Dynamic bodies answer from the sleep tracker's latch, not from Bullet's activation state.
    return b->latched;
}

void Rigidbody::wakeUp() {
    if (detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr) physics_->wakeIsland(*b);
}

float Rigidbody::energyPerKg() const {
    detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr;
    // The detail:: prefix is needed: without it the name would find this member function instead
    // of the free one.
    return b && !kinematic_ ? detail::energyPerKg(*b) : 0.0f;
}

void Rigidbody::sleep() {
    if (detail::SimBody* b = physics_ ? physics_->prepare(*this) : nullptr) physics_->sleepIsland(*b);
}

}  // namespace tumble
