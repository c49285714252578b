#pragma once

namespace tumble {

/// Whether the online services (leaderboards, ads) can be tried now. Only a hint: a
/// request may still fail.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool isReachable() = 0;
};

/// Reachable unless the player or a test says otherwise.
class SettingReachability : public Reachability {
public:
    /// Unreachable when the environment has TUMBLE_OFFLINE=1, read now.
    SettingReachability();
    explicit SettingReachability(bool reachable) : reachable_(reachable) {}
    bool isReachable() override { return reachable_; }

private:
    bool reachable_;
};

/// Settable, for tests.
class FakeReachability : public Reachability {
public:
    explicit FakeReachability(bool reachable = true) : reachable_(reachable) {}
    bool isReachable() override { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace tumble
