/*
 * Maps a volume group to its lowercase name, or "?" for other values.
 */
#include "engine/audio/sound_clip.h"

namespace tumble {

const char* audioGroupName(AudioGroup group) {
    switch (group) {
        case AudioGroup::Effects: return "effects";
        case AudioGroup::Music: return "music";
    }
    return "?";
}

}  // namespace tumble
