/*
 * Finds a platform's kind name and index; the names array must keep the order of the alternatives
 * in PlatformDef::kind, whose index selects the entry.
 */
#include "game/stagefile/stage_def.h"

namespace tumble {

std::string_view PlatformDef::kindName() const {
    static constexpr std::string_view names[] = {"fixed", "base", "autoMove", "conveyor", "bouncy", "spinner"};
    return names[kind.index()];
}

int StageDef::platformIndex(std::string_view platformName) const {
    for (size_t i = 0; i < platforms.size(); ++i)
        if (platforms[i].name == platformName) return static_cast<int>(i);
    return -1;
}

}  // namespace tumble
