/*
 * Steps are added in 64 bits and clamped afterwards, so the sum itself cannot overflow.
 */
#include "game/stage/stage_number.h"

#include <algorithm>

namespace tumble {

int clampStageID(long long id) { return static_cast<int>(std::clamp<long long>(id, 0, kLastStageID)); }

int stepStageID(int id, int steps) { return clampStageID(static_cast<long long>(id) + steps); }

}  // namespace tumble
