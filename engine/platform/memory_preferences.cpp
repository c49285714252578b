/*
 * Serves the Preferences interface from a PreferenceTable in memory, which holds the values and
 * also the changes made since the last save.
 */
#include "engine/platform/memory_preferences.h"

namespace tumble {

int MemoryPreferences::getInt(std::string_view key, int defaultValue) const {
    return table_.getInt(key, defaultValue);
}

std::string MemoryPreferences::getString(std::string_view key, std::string_view defaultValue) const {
    return table_.getString(key, defaultValue);
}

bool MemoryPreferences::hasKey(std::string_view key) const { return table_.hasKey(key); }

void MemoryPreferences::setInt(std::string_view key, int value) { table_.set(key, value); }

void MemoryPreferences::setString(std::string_view key, std::string_view value) {
    table_.set(key, std::string(value));
}

void MemoryPreferences::deleteKey(std::string_view key) { table_.erase(key); }

bool MemoryPreferences::save() {
    ++saveCount_;
    // Only the record of changes is dropped, so hasUnsavedChanges turns false while the stored
    // values stay readable.
    table_.clearChanges();
    return true;
}

}  // namespace tumble
