#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"

namespace tumble {

class World;
class Collider;
class Rigidbody;
class Joint;
namespace detail {
class BulletWorld;
class CollisionPools;
class ContactTracker;
struct SimBody;
struct SimCollider;
struct SimJoint;
}  // namespace detail

/// The 3D physics of a world, on Bullet. Register it with
/// `world.addService<PhysicsWorld>(std::make_unique<PhysicsWorld>(world))`; Rigidbody,
/// the colliders and the joints find it with `world().service<PhysicsWorld>()`.
///
/// Each fixed step (physicsStep, after the components' fixedUpdate) it takes in what game
/// code changed (components added or removed, transforms moved, layers, scales, re-parenting),
/// steps Bullet once, writes dynamic bodies back to their transforms, then reports contact
/// begins and ends and trigger entries. Each side's event goes to every component of the
/// collider's object and, when the collider belongs to a Rigidbody on another object, of
/// that object too (disabled components included, components being destroyed not). Pairs
/// are per collider: a body touching with two colliders makes two pairs. Game code never
/// runs inside Bullet; handlers may add, remove or change physics components freely.
///
/// Determinism: equal scenes fed equal inputs give bit-identical results, provided each
/// attempt starts in a fresh Bullet world (a reused one keeps pools and warm-start caches).
/// The Bullet world is rebuilt from scratch, adding everything in registration order, at the
/// first step after every body and collider it held has gone (a stage unloaded and the
/// next one loaded count, even within one frame), and whenever reset() is called.
class PhysicsWorld : public Service {
public:
    /// `world` must outlive this service (the world owns it). Bad settings are logged and
    /// replaced by their defaults.
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    const PhysicsSettings& settings() const { return settings_; }
    vec3 gravity() const { return settings_.gravity; }
    void setGravity(vec3 g);

    /// The nearest collider on a layer in `mask` that the ray from `origin` along
    /// `direction` (normalised here) meets within `maxDistance` (infinity: no limit), or none.
    /// Disabled colliders are never hit; a ray that starts inside a shape does not hit it.
    /// A zero direction hits nothing.
    std::optional<RaycastHit> raycast(vec3 origin, vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    /// Every enabled collider on a layer in `mask` that touches or overlaps the sphere,
    /// triggers included, each once, in the order the colliders entered the simulation (a
    /// collider that was disabled and enabled again counts as new). The pointers are
    /// valid until colliders are next added, removed or destroyed.
    std::vector<Collider*> overlapSphere(vec3 centre, float radius, LayerMask mask = kAllLayers);

    /// Builds a fresh Bullet world now and re-adds everything in registration order.
    /// Touching pairs are forgotten without end events (they begin again if still touching).
    void reset();
    /// Takes in transform, layer and hierarchy changes now (queries and steps do it anyway).
    void syncTransforms();
    /// Fixed steps taken so far.
    std::int64_t stepCount() const { return steps_; }

    void physicsStep(float dt) override;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;

    // Registration, from the components' onEnable / onDisable.
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    void attach(Collider& c);
    void detach(Collider& c);
    void attach(Joint& j);
    void detach(Joint& j);
    void colliderChanged(Collider& c);  // shape, centre, trigger or material
    void jointChanged(Joint& j);
    void bodySettingsChanged(Rigidbody& rb);  // mass, inertia ratio, ccd, damping, locks, gravity

    // Services for Rigidbody.
    /// Brings the structure up to date and returns the body's Bullet object, or nullptr.
    detail::SimBody* prepare(const Rigidbody& rb);
    void switchKinematic(detail::SimBody& b, bool kinematic);
    void wakeIsland(detail::SimBody& b);
    void sleepIsland(detail::SimBody& b);

    // Steps of the pipeline.
    void ensureBulletWorld();
    void rebuildBulletWorld();
    void detectChanges();
    void ensureStructure();
    void resolveOwner(detail::SimCollider& c);
    void unlinkFromBody(detail::SimCollider& c);
    void buildBody(detail::SimBody& b);
    void buildStandalone(detail::SimCollider& c);
    void applyBodySettings(detail::SimBody& b);
    void applyMass(detail::SimBody& b);
    void resolveJoint(detail::SimJoint& j);
    void dropConstraint(detail::SimJoint& j);
    void addBodyToWorld(detail::SimBody& b);
    void removeBodyFromWorld(detail::SimBody& b);
    int layerOf(const GameObject& o);
    void removeStandaloneFromWorld(detail::SimCollider& c);
    void syncPoses();
    void wakeTouching(const void* object);
    void writeBack();
    void settleKinematics();
    void deliverEvents();
    void refreshFilters();

    World& world_;
    PhysicsSettings settings_;
    PhysicsLayers layers_;
    std::uint64_t layersVersion_ = 0;
    // Kept across world rebuilds (declared first: it outlives every world built on it).
    std::unique_ptr<detail::CollisionPools> pools_;
    std::unique_ptr<detail::BulletWorld> bullet_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::vector<std::unique_ptr<detail::SimBody>> bodies_;          // registration order
    std::vector<std::unique_ptr<detail::SimCollider>> colliders_;   // registration order
    std::vector<std::unique_ptr<detail::SimJoint>> joints_;         // registration order
    std::uint32_t nextId_ = 1;
    std::int64_t steps_ = 0;
    bool structureDirty_ = false;
    bool worldStepped_ = false;  // the current Bullet world has been stepped
};

}  // namespace tumble
