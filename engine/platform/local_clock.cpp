#include "engine/platform/local_clock.h"

namespace tumble {

int64_t localSecondsAt(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local {};
    // localtime_r need not look at the zone again; tzset does, so a player who changes
    // time zone while the game runs gets the new offset.
    ::tzset();
    if (!::localtime_r(&t, &local)) return utcSeconds;
    return utcSeconds + local.tm_gmtoff;
}

int64_t SystemLocalClock::nowLocalSeconds() { return localSecondsAt(static_cast<int64_t>(std::time(nullptr))); }

}  // namespace tumble
