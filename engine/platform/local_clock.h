#pragma once
#include <cstdint>
#include <ctime>

namespace tumble {

/// The wall-clock time as the player's calendar shows it, for things that change at local
/// midnight (daily rewards and the like).
class LocalClock {
public:
    virtual ~LocalClock() = default;
    /// Whole seconds from 1970-01-01 00:00:00 to now, both read on the local wall clock:
    /// the UTC epoch seconds plus the local UTC offset in force now.
    virtual int64_t nowLocalSeconds() = 0;
};

/// Local wall-clock seconds at the UTC instant `utcSeconds`, using the offset (DST
/// included) that the process's time zone gives at that instant.
int64_t localSecondsAt(int64_t utcSeconds);

/// The system clock and time zone (TZ, /etc/localtime).
class SystemLocalClock : public LocalClock {
public:
    int64_t nowLocalSeconds() override;
};

/// A clock that moves only when told, for tests.
class FakeLocalClock : public LocalClock {
public:
    explicit FakeLocalClock(int64_t localSeconds = 0) : now_(localSeconds) {}
    int64_t nowLocalSeconds() override { return now_; }
    void set(int64_t localSeconds) { now_ = localSeconds; }
    void advance(int64_t seconds) { now_ += seconds; }

private:
    int64_t now_;
};

}  // namespace tumble
