#pragma once
#include <string>

namespace tumble {

class World;

/// What the running game shows, as one line of JSON, for scripts that drive the game from
/// outside (the browser tests): the stage number, the coin balance and what the store holds
/// of both, whether the character is released and how the stage ended, and the screen
/// points (drawable pixels, y up) of each base, of the tap that releases the character and
/// of the clear panel's continue button while it shows and answers taps. Fields without a
/// loaded stage are null or empty.
std::string describeGameState(World& world);

}  // namespace tumble
