/*
 * Checks material values and, separately, forces them into range. checkMaterial describes the
 * first bad field only, while clampMaterial repairs all three without reporting.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>
#include <cmath>

namespace tumble {

namespace {
std::string describe(const char* field, float value, const char* range) {
    return std::string("physics material: ") + field + " " + std::to_string(value) + " is outside " + range;
}
}  // namespace

std::string checkMaterial(const PhysicsMaterial& m) {
    // NaN fails the >= test and infinity fails the finite test, so both are reported.
    if (!(m.friction >= 0) || !std::isfinite(m.friction)) return describe("friction", m.friction, "[0, inf)");
    if (!(m.bounciness >= 0 && m.bounciness <= 1)) return describe("bounciness", m.bounciness, "[0, 1]");
    if (!(m.rollingFriction >= 0) || !std::isfinite(m.rollingFriction))
        return describe("rollingFriction", m.rollingFriction, "[0, inf)");
    return {};
}

PhysicsMaterial clampMaterial(PhysicsMaterial m) {
    // NaN compares false everywhere: map it to the default of each field.
    m.friction = std::isfinite(m.friction) ? std::max(m.friction, 0.0f) : 0.6f;
    // Infinite bounciness clamps to 0 or 1 by its sign, unlike infinite friction, which takes the
    // default.
    m.bounciness = std::isnan(m.bounciness) ? 0.0f : std::clamp(m.bounciness, 0.0f, 1.0f);
    m.rollingFriction = std::isfinite(m.rollingFriction) ? std::max(m.rollingFriction, 0.0f) : 0.0f;
    return m;
}

}  // namespace tumble
