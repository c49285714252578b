#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace tumble {

/// One stored preference: a 32-bit integer or a string.
using PreferenceValue = std::variant<int, std::string>;

/// The in-memory side of a Preferences store: the values, and which keys were set or
/// deleted since the changes were last written, so that a save writes only those.
class PreferenceTable {
public:
    using Changes = std::set<std::string, std::less<>>;

    /// The value under `key`, or nullptr.
    const PreferenceValue* find(std::string_view key) const;
    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }

    /// These record the key as changed, even when the value is the same: the latest save
    /// of a key must win over another process's earlier one.
    void set(std::string_view key, PreferenceValue value);
    void erase(std::string_view key);

    /// Puts a value read from disk, without recording a change.
    void load(std::string key, PreferenceValue value);

    /// Keys set or deleted since clearChanges(), in key order.
    const Changes& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
    Changes changes_;
};

}  // namespace tumble
