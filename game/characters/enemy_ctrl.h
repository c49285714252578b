#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tumble {

/// The animal below the stage. For now it only stands where it is placed: it is told where
/// the character fell and to go back to its walk, and it logs both. The patrol and the bite
/// come with the animal models.
class EnemyCtrl : public Component {
public:
    /// Run to `attackPos` (world) and bite the character there.
    void attack(vec3 attackPos);
    /// Back to the patrol after a restart.
    void backToWalk();

    int attacks() const { return attacks_; }

private:
    int attacks_ = 0;
};

}  // namespace tumble
