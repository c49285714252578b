/*
 * Decides after each physics step which islands of dynamic bodies have come to rest, and freezes
 * each as a unit. updateSleep groups the bodies by Bullet's island tag, compares each one's
 * energyPerKg with its threshold and counts quiet steps until the island is latched. wakeIsland
 * and sleepIsland force either state on demand, using the tags left by the last step. The count
 * and the latch live in each SimBody, beside Bullet's own activation state.
 */
#include "engine/physics/sleep_tracker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sim_objects.h"

namespace tumble::detail {

namespace {

void latch(SimBody& b) {
    b.latched = true;
    b.restSteps = 0;
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->clearForces();
    // The forced variant also overrides the states that setActivationState refuses to leave.
    b.body->forceActivationState(ISLAND_SLEEPING);
}

/// Members of `b`'s island, `b` first. A body not stepped yet is alone.
template <class F>
void forIsland(const std::vector<SimBody*>& dynamic, SimBody& b, F&& f) {
    f(b);
    if (!b.stepped) return;
    int tag = b.body->getIslandTag();
    // Bodies outside any island share a negative tag, so matching on it would join unrelated
    // bodies.
    if (tag < 0) return;
    for (SimBody* o : dynamic)
        if (o != &b && o->stepped && o->body->getIslandTag() == tag) f(*o);
}

}  // namespace

float energyPerKg(const SimBody& b) {
    const btRigidBody& rb = *b.body;
    btVector3 v = rb.getLinearVelocity();
    // Angular velocity in the body's principal frame, where inertia is diagonal.
    btVector3 w = rb.getAngularVelocity() * rb.getWorldTransform().getBasis();
    const btVector3& i = b.inertiaPerKg;
    // With v = (2, 0, 0), w = (0, 3, 0) and i.y() = 0.1 this gives 2 + 0.45 = 2.45.
    return 0.5f * v.length2() + 0.5f * (i.x() * w.x() * w.x() + i.y() * w.y() * w.y() + i.z() * w.z() * w.z());
}

void updateSleep(const std::vector<SimBody*>& dynamic, const SleepParams& p) {
    std::vector<std::pair<int, SimBody*>> byIsland;
    byIsland.reserve(dynamic.size());
    for (SimBody* b : dynamic) byIsland.emplace_back(b->body->getIslandTag(), b);
    // Stability keeps the caller's order within an island, so equal masses give the same heaviest
    // body each time.
    std::stable_sort(byIsland.begin(), byIsland.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // 0.5 s at 1/60 s per step needs 30 steps; the small subtraction stops float error from
    // rounding that up to 31.
    const int needSteps = std::max(1, static_cast<int>(std::ceil(p.restSeconds / p.dt - 1e-4f)));

    for (size_t i = 0; i < byIsland.size();) {
        size_t end = i + 1;
        // Bullet gives -1 to bodies outside any island; each such body is its own island.
        if (byIsland[i].first >= 0)
            while (end < byIsland.size() && byIsland[end].first == byIsland[i].first) ++end;
        bool awake = false;
        SimBody* heaviest = nullptr;
        for (size_t k = i; k < end; ++k) {
            SimBody& b = *byIsland[k].second;
            // An island is left alone only while every member is latched and still asleep; one
            // activated body reopens it for all.
            if (!b.latched || b.body->getActivationState() != ISLAND_SLEEPING) awake = true;
            if (!heaviest || b.rb->mass() > heaviest->rb->mass()) heaviest = &b;
        }
        if (awake) {
            // Bullet's own deactivation put it to sleep: take that as rest.
            bool bulletSlept = !heaviest->latched && heaviest->body->getActivationState() == ISLAND_SLEEPING;
            bool quiet = true;
            int steps = needSteps;
            for (size_t k = i; k < end; ++k) {
                SimBody& b = *byIsland[k].second;
                float limit = b.rb->sleepThreshold() * (&b == heaviest ? 1.0f : p.limbThresholdFactor);
                if (energyPerKg(b) >= limit) quiet = false;
                // The least rested member sets the count, so a newcomer or a latched body restarts
                // the wait.
                steps = std::min(steps, b.latched ? 0 : b.restSteps);
            }
            steps = quiet ? steps + 1 : 0;
            bool rest = bulletSlept || steps >= needSteps;
            for (size_t k = i; k < end; ++k) {
                SimBody& b = *byIsland[k].second;
                b.latched = false;
                b.restSteps = steps;
                if (rest) latch(b);
            }
        }
        i = end;
    }
}

void wakeIsland(const std::vector<SimBody*>& dynamic, SimBody& b) {
    forIsland(dynamic, b, [](SimBody& o) {
        o.latched = false;
        o.restSteps = 0;
        o.body->activate(true);
    });
}

void sleepIsland(const std::vector<SimBody*>& dynamic, SimBody& b) {
    forIsland(dynamic, b, [](SimBody& o) { latch(o); });
}

}  // namespace tumble::detail
