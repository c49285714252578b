#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tumble {

/// The launch-day tracker: remembers when the game first ran on this device
/// ("FIRST_LAUNCH_TIME", local seconds as decimal text) and the whole days since then
/// ("LOGGING_DAYS"), re-checked at start-up (until day 7 has been recorded, which sets
/// "CHECK_DAYS_DONE") and after every cleared stage. When the count becomes 1 or 7 it is
/// handed to logDayCount, the reporting hook. It talks to no remote service: everything
/// stays in the preferences store and the log. One per game (`FirebaseManager::Instance`);
/// it survives scene loads. Needs the world's Preferences and LocalClock services.
class FirebaseManager : public Component, public Singleton<FirebaseManager> {
public:
    /// Called once per cleared stage; always re-checks the days. `stageID` is not used.
    void logStageClear(int stageID);
    /// Records the first launch, or counts the days since it and logs what it found.
    void checkDays();
    /// The reporting hook, called when the day count changes to 1 or 7. It reports to
    /// nothing; a reporting service would connect through `dayCountHook`.
    void logDayCount(int days, int stageCount);
    /// Whole local seconds since 1970-01-01 00:00:00 (LocalClock); 0 without a clock.
    std::int64_t tGetCrntTime() const;
    /// A developer command: moves the recorded first launch one day earlier.
    void rewindLaunchTime();

    /// Empty by default; tests and a future reporting service listen here.
    std::function<void(int days, int stageCount)> dayCountHook;

    void awake() override;
    void start() override;

private:
    void recordFirstLaunch();
};

}  // namespace tumble
