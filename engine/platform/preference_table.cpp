/*
 * Keeps preference values in a map beside a set of changed keys. A changed key still in the map is
 * one to write; one missing from it is one to delete.
 */
#include "engine/platform/preference_table.h"

namespace tumble {

const PreferenceValue* PreferenceTable::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceTable::getInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = find(key);
    // A value of the other kind gives null here, so it reads as the default.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : defaultValue;
}

std::string PreferenceTable::getString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void PreferenceTable::set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    changes_.emplace(key);
}

void PreferenceTable::erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Recorded even for a missing key, since another process may have stored it on disk.
    changes_.emplace(key);
}

void PreferenceTable::load(std::string key, PreferenceValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace tumble
