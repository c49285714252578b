#pragma once
#include <vector>

#include "game/stagefile/stage_def.h"

namespace tumble {

/// Seconds after which the stage's self-moving parts look as they did at the load: four legs
/// of a sliding pattern, half a turn of a turning bar (a bar looks the same after 180
/// degrees). With several moving parts, the longest of theirs. 0 when nothing moves.
double motionCycle(const StageDef& def);

/// Moments after the load at which a player may release the character: every 0.1 s from 0
/// over 4 s or over one whole motion cycle, whichever is longer, both ends included
/// (41 moments for 4 s).
std::vector<double> releaseMoments(const StageDef& def);

}  // namespace tumble
