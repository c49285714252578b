#pragma once
#include <string>

#include "game/stagefile/stage_def.h"

namespace tumble {

class GameObject;

/// Leaves every base named in `def.solution` where a player's drag would leave it, on a
/// clone of that stage's template (`stageRoot`; mirrored or not, anywhere in the world):
/// a sliding base goes to its stored position through PlatMovableCtrl::setPosition, under
/// its axis locks and limits as Move applies them; a turning base gets its stored z angle
/// as its local rotation. Stored positions are in the stage file's coordinates (the
/// `platforms` container's, or the tilted parent's for an angled base), so a mirrored clone
/// gets the mirrored arrangement. Returns an empty string, or what did not match
/// (a clone of another stage).
std::string applyStageSolution(const StageDef& def, GameObject& stageRoot);
/// The same with `steps` in place of `def.solution` (a placement being tried, with no copy
/// of the whole stage made for it).
std::string applyStageSolution(const StageDef& def, const std::vector<SolutionStep>& steps, GameObject& stageRoot);

}  // namespace tumble
