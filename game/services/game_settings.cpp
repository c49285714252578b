/*
 * Keeps the player's switches in the preferences and carries sound and music over to the Audio
 * service. applySoundSettings reads the switches back through settingOn instead of taking a value,
 * so setSetting must write the store first.
 */
#include "game/services/game_settings.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"

namespace tumble {

std::string_view settingKey(Setting s) {
    switch (s) {
        case Setting::Sound: return "SETTING_SOUND";
        case Setting::Music: return "SETTING_MUSIC";
        case Setting::Vibration: return "SETTING_VIBRATION";
    }
    return "";
}

bool settingOn(const World& world, Setting s) {
    const Preferences* prefs = world.service<Preferences>();
    // Any stored value but 0 counts as on.
    return !prefs || prefs->getInt(settingKey(s), 1) != 0;
}

void setSetting(World& world, Setting s, bool on) {
    if (Preferences* prefs = world.service<Preferences>()) {
        prefs->setInt(settingKey(s), on ? 1 : 0);
        prefs->save();
    }
    // Vibration has no audio group to update. Turning Music off stores 0, and the call then reads
    // that 0 and disables the Music group.
    if (s != Setting::Vibration) applySoundSettings(world);
}

void applySoundSettings(World& world) {
    Audio* audio = world.service<Audio>();
    if (!audio) return;
    audio->setEnabled(AudioGroup::Effects, settingOn(world, Setting::Sound));
    audio->setEnabled(AudioGroup::Music, settingOn(world, Setting::Music));
}

}  // namespace tumble
