#pragma once
#include <string>

namespace tumble {

/// Surface response of a collider. Bullet combines two touching surfaces by multiplying
/// their values, so two default surfaces meet with friction 0.36 and no bounce.
struct PhysicsMaterial {
    float friction = 0.6f;         ///< Coulomb coefficient, >= 0
    float bounciness = 0.0f;       ///< restitution, 0 (dead) to 1 (elastic)
    float rollingFriction = 0.0f;  ///< slows rolling spheres and capsules, >= 0
};

/// Empty when `m` is usable, else a message naming the bad field and its allowed range.
std::string checkMaterial(const PhysicsMaterial& m);

/// `m` with every field moved into its allowed range.
PhysicsMaterial clampMaterial(PhysicsMaterial m);

}  // namespace tumble
