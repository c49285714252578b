#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/force_mode.h"

namespace tumble {

class PhysicsWorld;
namespace detail {
struct SimBody;
}

/// Puts its object under physics: the colliders on the object and on descendants that have
/// no Rigidbody of their own move as one body, turning about the object's origin. A dynamic
/// body writes its motion to the object's transform after every step; moving the transform
/// from code teleports it. A kinematic body follows its transform (or movePosition /
/// moveRotation) and pushes and carries dynamic bodies with the velocity Bullet derives from
/// that motion. A disabled Rigidbody leaves the simulation together with its colliders.
///
/// Sleep is decided per island of touching or jointed bodies: an island whose heaviest body
/// stays under its sleepThreshold, and whose other bodies stay under a few times theirs, for
/// PhysicsSettings::restSeconds is put to sleep and stays asleep until something wakes it.
/// Any force, velocity change, teleport or mode switch wakes the body and its island.
/// Needs a PhysicsWorld service on the world.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass) { mass_ = mass; }
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// kg, > 0 (a bad value is logged and ignored).
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    /// Switching keeps the body where it is: to kinematic it stops dead; to dynamic it keeps
    /// the velocity Bullet derived from its last kinematic motion.
    void setKinematic(bool kinematic);

    /// World velocity of the centre (for a kinematic body: derived from its last motion).
    vec3 velocity() const;
    /// Ignored on a kinematic body.
    void setVelocity(vec3 v);
    /// World angular velocity, rad/s.
    vec3 angularVelocity() const;
    void setAngularVelocity(vec3 w);

    /// Fraction of linear / angular velocity lost per second, each in [0, 1].
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }
    void setDamping(float linear, float angular);

    /// Locks world-axis movement (true = frozen) and rotation about world axes.
    void setFreezePosition(glm::bvec3 frozen);
    void setFreezeRotation(glm::bvec3 frozen);
    glm::bvec3 freezePosition() const { return freezePosition_; }
    glm::bvec3 freezeRotation() const { return freezeRotation_; }

    /// Swept collision for fast thin bodies: motion in one step longer than the body's
    /// thinnest half-extent is checked along its path, so it cannot tunnel through a thin floor.
    void setContinuousCollision(bool on);
    bool continuousCollision() const { return ccd_; }

    /// Thin limbs get their smallest principal inertia raised to this fraction of the
    /// largest (0 = exact shape inertia); it calms the jitter that keeps a ragdoll awake.
    void setMinInertiaRatio(float ratio);
    float minInertiaRatio() const { return minInertiaRatio_; }

    /// Kinetic energy per kg (0.5 v^2 + 0.5 w.(I/m)w) under which this body counts as at rest.
    void setSleepThreshold(float energyPerKg);
    float sleepThreshold() const { return sleepThreshold_; }
    /// Kinetic energy per kg now, the measure sleepThreshold is compared with; 0 for a
    /// kinematic body or one outside the simulation.
    float energyPerKg() const;

    /// Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    /// Acceleration and VelocityChange ignore the mass. Kinematic bodies ignore forces.
    void addForce(vec3 v, ForceMode mode = ForceMode::Force);
    /// Pushes away from `centre`: d = distance from the centre to the closest point of the
    /// body's colliders (the body's centre when `centre` lies inside them); nothing when
    /// radius > 0 and d >= radius; else magnitude strength x (1 - d / radius) (no falloff when
    /// radius is 0), along the direction from (centre - upwardsModifier x up) to that point.
    /// `mode` reads the magnitude as addForce does.
    void addExplosionForce(float strength, vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Kinematic: moves there during the next step, carrying what rests on it. Dynamic: a
    /// teleport at the next step.
    void movePosition(vec3 position);
    void moveRotation(quat rotation);

    /// World position and rotation of the body as the simulation holds them (the transform's
    /// while not simulated).
    vec3 position() const;
    quat rotation() const;

    bool isSleeping() const;
    void wakeUp();
    /// Puts the body's island to sleep now, with zero velocities.
    void sleep();

    /// Whether the simulation holds this body now (it may be waiting for the next step).
    bool isSimulated() const { return sim_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    /// Logs and returns true when `ok` is false.
    bool rejected(bool ok, const char* what);

    PhysicsWorld* physics_ = nullptr;
    detail::SimBody* sim_ = nullptr;
    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    float minInertiaRatio_ = 0.3f;
    float sleepThreshold_ = 0.005f;
    glm::bvec3 freezePosition_{false};
    glm::bvec3 freezeRotation_{false};
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool ccd_ = false;
};

}  // namespace tumble
