#pragma once
// Rest detection per island of touching or jointed dynamic bodies, latched: Bullet alone
// can leave a ragdoll awake for ever (thin limbs jitter with almost no energy), so an island
// whose bodies stay quiet for a while is put to sleep here and stays asleep until Bullet or
// game code wakes one of its bodies. Internal to engine/physics.
#include <vector>

namespace tumble::detail {

struct SimBody;

struct SleepParams {
    float restSeconds;          // quiet time before an island is latched asleep
    float limbThresholdFactor;  // the non-heaviest bodies may carry this many times their threshold
    float dt;                   // length of the step just taken
};

/// Kinetic energy per kg of a body: 0.5 v^2 + 0.5 w.(I/m)w.
float energyPerKg(const SimBody& b);

/// After a step: `dynamic` lists the dynamic bodies in the world, in a fixed order.
void updateSleep(const std::vector<SimBody*>& dynamic, const SleepParams& p);

/// Unlatches and activates every dynamic body sharing `b`'s island (from the last step).
void wakeIsland(const std::vector<SimBody*>& dynamic, SimBody& b);
/// Latches `b`'s island asleep now, with zero velocities.
void sleepIsland(const std::vector<SimBody*>& dynamic, SimBody& b);

}  // namespace tumble::detail
