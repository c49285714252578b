#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/built_shape.h"
#include "engine/physics/physics_material.h"

namespace tumble {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct SimCollider;
}

/// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object or
/// above it, and moves with that body (several colliders of one body are combined into one
/// compound shape); with no Rigidbody above, it is static and follows its own transform when
/// game code moves it. Shapes take the object's lossy scale (absolute values).
///
/// Disabling the component takes the collider out of collisions and queries. A trigger has
/// no contact response: it reports the solid colliders of bodies (dynamic, or kinematic and
/// moving) that enter it through onTriggerEnter, and is found by queries; static scenery
/// and other triggers are not reported. Needs a PhysicsWorld service on the world.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Centre of the shape in the object's local space (scaled with the object).
    vec3 center() const { return center_; }
    void setCenter(vec3 c);
    const PhysicsMaterial& material() const { return material_; }
    /// Out-of-range values are logged and clamped. On a body with several colliders the
    /// first collider's material applies to the whole body.
    void setMaterial(const PhysicsMaterial& m);

    /// The Rigidbody whose simulation carries this collider, or nullptr when it is static or
    /// not simulated (disabled, or its Rigidbody is disabled).
    Rigidbody* attachedRigidbody() const;
    /// Whether the simulation holds this collider now (it may be waiting for the next step).
    bool isSimulated() const { return sim_ != nullptr; }

    /// Builds the Bullet shape at this absolute scale, centred at the shape's own origin.
    virtual detail::BuiltShape buildShape(vec3 scale) const = 0;
    /// Colliders that a moving body cannot carry (triangle meshes).
    virtual bool staticOnly() const { return false; }
    /// What is wrong with data that came from outside code (empty when nothing), reported
    /// when the collider enters the simulation.
    virtual std::string dataProblem() const { return {}; }

    void onEnable() override;
    void onDisable() override;

protected:
    /// Subclasses call this when a dimension changes: the shape is rebuilt before the next step.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    detail::SimCollider* sim_ = nullptr;
    vec3 center_{0};
    PhysicsMaterial material_;
    bool trigger_ = false;
};

}  // namespace tumble
