#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/content/character_skeleton.h"

namespace tumble {

/// The character's animator controller, with clips made for `skeleton`:
///   "idle"             default; a slow breathing sway (2 s loop) that starts in the rest pose
///   "run"              a 0.5 s running cycle
///   "happy"            a looping jump with the arms up
///   "cry"              hands at the face, sobbing
///   "standup_facedown" from lying face down (pelvis at the model's origin, where the ragdoll
///                      lay) to standing; plays once, then returns to idle by itself
/// Each state is entered by the trigger of its name from whatever plays, at once, with a
/// short cross-fade; a trigger naming the state already playing is cleared and changes
/// nothing (except "standup_facedown", which starts the stand-up again). Fired in the same
/// frame, "happy" and "idle" leave the figure cheering: the idle request is met or taken
/// first, the cheer next.
/// Returns nullptr and appends the reasons to `problems` if the clips were refused.
AnimatorControllerPtr makeCharacterController(const CharacterSkeleton& skeleton, std::vector<std::string>& problems);

}  // namespace tumble
