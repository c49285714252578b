#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/content/animal_look.h"

namespace tumble {

/// The message the attack clip sends to the animal's root at the moment of the bite.
inline constexpr const char* kBiteMessage = "setPlayerToMouth";
/// Seconds into the attack clip at which the jaws close.
inline constexpr float kBiteTime = 0.3f;

/// The enemy's animator controller, with clips made for `look`'s rig and gait:
///   "walk"    default (bool "walk" starts true); a 1 s stride for 1 unit/s, or a paddle
///   "run"     while bool "run" is true; a fast gallop or a hard paddle
///   "attack"  on trigger "attack" from any state: rear back with the jaws open, snap shut
///             at kBiteTime (the kBiteMessage event), shake, then hold the catch; back to
///             "walk" after one play once "walk" is true and "run" false
/// Returns nullptr and appends the reasons to `problems` if the clips were refused.
AnimatorControllerPtr makeEnemyController(const AnimalLook& look, std::vector<std::string>& problems);

/// The shark's controller: "swim" (default; bool "swimming" starts true) and "attack" (on
/// trigger "attack", back to "swim" after one play while "swimming" is true).
AnimatorControllerPtr makeSharkController(const AnimalLook& look, std::vector<std::string>& problems);

}  // namespace tumble
