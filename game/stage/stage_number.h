#pragma once
#include <cstdint>
#include <limits>

namespace tumble {

/// The largest stage number. From it the debug buttons' step of ten and the caption's
/// number plus one still fit a 32-bit int, so no stage number ever wraps.
inline constexpr int kLastStageID = std::numeric_limits<std::int32_t>::max() - 10;

/// `id` kept within 0..kLastStageID: below 0 reads as 0, above as kLastStageID.
int clampStageID(long long id);

/// The stage number `steps` on from `id` (back when negative), kept within 0..kLastStageID.
int stepStageID(int id, int steps);

}  // namespace tumble
