#pragma once
#include "engine/platform/preference_table.h"
#include "engine/platform/preferences.h"

namespace tumble {

/// Preferences held in memory only, for tests. save() always succeeds and is counted, so a
/// test can check that something was saved, and saved after the change it cares about.
class MemoryPreferences : public Preferences {
public:
    int getInt(std::string_view key, int defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool save() override;

    /// How many times save() was called.
    int saveCount() const { return saveCount_; }
    /// True when some key was set or deleted after the last save().
    bool hasUnsavedChanges() const { return !table_.changes().empty(); }

private:
    PreferenceTable table_;
    int saveCount_ = 0;
};

}  // namespace tumble
