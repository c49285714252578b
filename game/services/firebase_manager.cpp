/*
 * Counts whole days since the first launch and reports when the count turns to 1 or 7. Start-up
 * and each cleared stage lead to checkDays, which either records the launch or compares the
 * elapsed days with the stored count. The launch time and count live in the preferences, so they
 * outlast a restart; without that service no check is made.
 */
#include "game/services/firebase_manager.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "game/stage/stage_manager.h"

namespace tumble {

namespace {

constexpr const char* kFirstLaunch = "FIRST_LAUNCH_TIME";
constexpr const char* kLoggingDays = "LOGGING_DAYS";
constexpr const char* kDone = "CHECK_DAYS_DONE";
constexpr std::int64_t kDay = 86400;

// Accepts only text that is one whole integer in range: "86400" gives 86400, while "", "12x" and "
// 5" give nothing.
std::optional<std::int64_t> parseSeconds(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

void FirebaseManager::awake() {
    if (claimInstance(*this)) world().dontDestroyOnLoad(gameObject());
}

void FirebaseManager::start() {
    Preferences* prefs = world().service<Preferences>();
    // The done mark stops only this start-up check; logStageClear goes on calling checkDays after
    // it is set.
    if (prefs && !prefs->hasKey(kDone)) checkDays();
}

void FirebaseManager::logStageClear(int) { checkDays(); }

std::int64_t FirebaseManager::tGetCrntTime() const {
    LocalClock* clock = world().service<LocalClock>();
    return clock ? clock->nowLocalSeconds() : 0;
}

void FirebaseManager::recordFirstLaunch() {
    // Dereferenced without a test, so callers must know that the Preferences service exists;
    // checkDays returns early when it does not.
    Preferences& prefs = *world().service<Preferences>();
    prefs.setString(kFirstLaunch, std::to_string(tGetCrntTime()));
    prefs.setInt(kLoggingDays, 0);
    prefs.save();
    world().log().info("初回起動");
}

void FirebaseManager::checkDays() {
    Preferences* prefs = world().service<Preferences>();
    if (!prefs) return;
    if (!prefs->hasKey(kFirstLaunch)) {
        recordFirstLaunch();
    } else {
        const std::string stored = prefs->getString(kFirstLaunch, "");
        const std::optional<std::int64_t> a = parseSeconds(stored);
        const std::int64_t b = tGetCrntTime();
        std::int64_t elapsed = 0;
        // The stored number may be anything that fits 64 bits, and signed overflow is undefined,
        // so the subtraction is checked: a stored INT64_MIN with a current time of 1 overflows and
        // is treated like unreadable text.
        if (!a || __builtin_sub_overflow(b, *a, &elapsed)) {
            // Only this tracker writes the key, always as a number: whatever else is there
            // cannot be counted from, so the count starts again from now.
            world().log().info("FIRST_LAUNCH_TIME '" + stored + "' is not a time in seconds: recorded afresh");
            recordFirstLaunch();
        } else {
            world().log().info("lanchTime:" + std::to_string(*a) + " crntTime:" + std::to_string(b) +
                               " elapseTime:" + std::to_string(elapsed));
            const int c = prefs->getInt(kLoggingDays, 0);
            // Days are spans of 86400 s from the launch moment, not calendar dates: 86399 s gives
            // 0, 86400 gives 1 and 604800 gives 7. A clock set back by two days gives -2.
            const int d = static_cast<int>(elapsed / kDay);  // toward zero; wraps like the stored int
            const bool changed = d != c;
            world().log().info("crntDays:" + std::to_string(d) + " savedDays:" + std::to_string(c) +
                               " changed:" + (changed ? "True" : "False"));
            // The new count is stored before it is reported, so a later check on the same day
            // finds d equal to c and reports nothing more. Only landing on 1 or 7 reports: a jump
            // from 5 to 8 stores 8 and calls no hook.
            if (changed) {
                prefs->setInt(kLoggingDays, d);
                world().log().info("日数が " + std::to_string(d) + " に変わりました");
                // Stage 0 is reported when there is no StageManager.
                const int stage = StageManager::Instance ? StageManager::Instance->crntStageID : 0;
                if (d == 7) {
                    logDayCount(7, stage);
                    prefs->setInt(kDone, 1);
                } else if (d == 1) {
                    logDayCount(1, stage);
                }
            }
        }
    }
    prefs->save();
}

void FirebaseManager::logDayCount(int days, int stageCount) {
    if (dayCountHook) dayCountHook(days, stageCount);
}

void FirebaseManager::rewindLaunchTime() {
    Preferences* prefs = world().service<Preferences>();
    if (!prefs || !prefs->hasKey(kFirstLaunch)) return;
    const std::optional<std::int64_t> a = parseSeconds(prefs->getString(kFirstLaunch, ""));
    // Leaves the record alone when it is unreadable or so low that taking off a day would
    // overflow.
    if (!a || *a < INT64_MIN + kDay) return;
    // The next checkDays counts one day more: 3600 s elapsed becomes 90000 s, so day 0 becomes day
    // 1.
    prefs->setString(kFirstLaunch, std::to_string(*a - kDay));
    prefs->save();
}

}  // namespace tumble
