#pragma once
#include <memory>
#include <string>

#include "engine/render/color.h"

namespace tumble {

class Material;
class Texture;

/// One visual theme of the room, as StageManager::applyVisualPattern puts it on: the
/// background and side walls take [matPattern, matBG] as their materials, and the shared
/// ceiling, base, fixed base, sea water and sea bottom materials take the colours (and both kinds of base
/// the texture) below.
struct VisualPattern {
    std::string patternName;               ///< for people; the game does not read it
    std::shared_ptr<Material> matBG;       ///< the walls' ground colour
    std::shared_ptr<Material> matPattern;  ///< the wallpaper's pattern over it
    Color ceilingColor;
    std::shared_ptr<Texture> dodaiPattern;  ///< the bases' surface texture
    Color dodaiColor;
    Color fixedBaseColor;  ///< bases that do not move: the same texture, a calmer colour
    Color seaWaterColor;
    Color seaBottomColor;
};

}  // namespace tumble
