/*
 * Vets each physics tunable on its own against its permitted range. It works on a copy of the
 * input, puts the default in place of a field that fails, and appends one message for it to the
 * caller's list, leaving good fields as they were.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>

namespace tumble {

namespace {
bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

PhysicsSettings validatedSettings(const PhysicsSettings& s, std::vector<std::string>& problems) {
    const PhysicsSettings defaults;
    PhysicsSettings out = s;
    auto reject = [&](const std::string& what) { problems.push_back("physics settings: " + what + "; using the default"); };
    if (!finite(s.gravity)) {
        reject("gravity must be finite");
        out.gravity = defaults.gravity;
    }
    if (s.solverIterations < 1 || s.solverIterations > 100) {
        reject("solverIterations " + std::to_string(s.solverIterations) + " is outside [1, 100]");
        out.solverIterations = defaults.solverIterations;
    }
    // Written as a negated comparison so that NaN is rejected too, since any comparison with NaN
    // is false. The isfinite test then catches positive infinity, which would pass the first one.
    if (!(s.restSeconds > 0) || !std::isfinite(s.restSeconds)) {
        reject("restSeconds " + std::to_string(s.restSeconds) + " must be > 0");
        out.restSeconds = defaults.restSeconds;
    }
    if (!(s.limbThresholdFactor >= 1) || !std::isfinite(s.limbThresholdFactor)) {
        reject("limbThresholdFactor " + std::to_string(s.limbThresholdFactor) + " must be >= 1");
        out.limbThresholdFactor = defaults.limbThresholdFactor;
    }
    if (!(s.contactEndSlop >= 0) || !std::isfinite(s.contactEndSlop)) {
        reject("contactEndSlop " + std::to_string(s.contactEndSlop) + " must be >= 0");
        out.contactEndSlop = defaults.contactEndSlop;
    }
    return out;
}

}  // namespace tumble
