#pragma once
// Turns Bullet's persistent manifolds into begin / end / trigger-entry events per pair of
// colliders, by diffing the touching pairs after every step. Internal to engine/physics.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class btDispatcher;

namespace tumble {
class Collider;
class Rigidbody;
}  // namespace tumble

namespace tumble::detail {

struct SimCollider;

/// One side of a pair, held weakly: either side may be gone when its end is reported.
struct ContactSide {
    Ref<Collider> collider;
    Ref<GameObject> object;      // the collider's object
    Ref<Rigidbody> body;         // the body it moves with
    Ref<GameObject> bodyObject;  // that body's object
    bool trigger = false;
};

struct ContactEvent {
    enum Kind { Begin, End, TriggerEnter } kind = Begin;
    ContactSide a, b;  // a has the lower collider id
    vec3 point{0};
    vec3 normalOnB{0};  // from b toward a
    vec3 velocityOfAMinusB{0};
};

class ContactTracker {
public:
    /// Diffs the dispatcher's manifolds against the pairs touching after the previous call:
    /// a pair begins when it gains a point at distance <= 0 and ends when it has no point
    /// within `endSlop` or its manifolds are gone. Events come in collider-id order.
    void update(btDispatcher& dispatcher, float endSlop, std::vector<ContactEvent>& out);
    /// Forgets every touching pair without events.
    void clear() { touching_.clear(); }
    size_t touchingCount() const { return touching_.size(); }

private:
    struct Pair {
        std::uint64_t key;
        ContactEvent info;  // kind unused; sides and the last point
    };
    std::vector<Pair> touching_;  // sorted by key
};

}  // namespace tumble::detail
