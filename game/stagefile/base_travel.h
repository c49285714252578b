#pragma once
#include <optional>

#include "game/stagefile/stage_def.h"

namespace tumble {

/// Where a sliding base (not None, not Rotate) stands as the stage opens, in the frame its
/// limits clamp in: world coordinates, where a mirrored stage shows it at -x, or its tilted
/// parent's for an angled base (which mirrors with the parent and so keeps the file's x).
vec2 baseOpening(const StageDef& def, const PlatformDef& platform);

/// The straight stretch a sliding base's centre can be dragged over, in the stage file's
/// coordinates (the frame rails are drawn in): the points origin + t * direction for t in
/// [lo, hi]. `reach` is how far the base's box sticks out beyond its centre along it.
struct SlideTrack {
    vec2 origin{0};
    vec2 direction{1, 0};  ///< unit length
    float lo = 0, hi = 0;
    float reach = 0;
    /// The coordinate the track runs along, for messages: "x", "y" or "the tilt".
    const char* axisName = "x";
};

/// The track of a base that slides along one axis under its limits; nothing for a base that
/// does not slide, slides freely (Move) or is not clamped (all four limits 0).
std::optional<SlideTrack> slideTrack(const StageDef& def, const PlatformDef& platform);

}  // namespace tumble
