/*
 * Counts and logs the attacks it is told of, and logs the return to the walk; neither call moves
 * the animal.
 */
#include "game/characters/enemy_ctrl.h"

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/log.h"

namespace tumble {

void EnemyCtrl::attack(vec3 attackPos) {
    ++attacks_;
    char line[96];
    // Text too long for the buffer is cut off.
    std::snprintf(line, sizeof line, "enemy attack at (%.2f, %.2f, %.2f)", attackPos.x, attackPos.y, attackPos.z);
    world().log().info(line);
}

void EnemyCtrl::backToWalk() { world().log().info("enemy back to walk"); }

}  // namespace tumble
