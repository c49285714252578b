#pragma once
#include <string_view>

namespace tumble {

class World;

/// The player's switches, kept in the preferences store as integers (1 on, 0 off; a
/// missing key is on) and applied the moment they change.
enum class Setting { Sound, Music, Vibration };

/// "SETTING_SOUND", "SETTING_MUSIC", "SETTING_VIBRATION".
std::string_view settingKey(Setting s);

/// The stored switch; on without a store or a stored value.
bool settingOn(const World& world, Setting s);
/// Stores the switch, saves the store at once and applies it: sound and music switch the
/// Audio service's groups; vibration is read at each vibration.
void setSetting(World& world, Setting s, bool on);
/// Applies the stored sound and music switches to the Audio service (at start-up).
void applySoundSettings(World& world);

}  // namespace tumble
