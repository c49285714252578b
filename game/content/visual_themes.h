#pragma once
#include <vector>

#include "game/stage/visual_pattern.h"

namespace tumble {

/// The four themes by theme index, made once for the whole run (their materials are shared
/// by every room that shows them):
///   0 "Seaside"  peach wallpaper with dots, orange bases, the blue sea (the crocodile)
///   1 "Forest"   mint wallpaper with leaves, orange bases, a mossy floor (the bear)
///   2 "Snow"     periwinkle wallpaper with snowflakes, pink bases, a snowy floor (the wolf)
///   3 "Savanna"  cream wallpaper with stripes, red bases, an ochre floor (the lion)
/// Each wall ground (matBG) is opaque; each pattern (matPattern) is a see-through tile of
/// 0.7 units drawn over it. The bases' texture shades their faces in bands, which stay
/// clean however long a base is.
const std::vector<VisualPattern>& visualPatterns();

}  // namespace tumble
