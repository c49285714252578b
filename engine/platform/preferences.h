#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// A small persistent key-value store for settings and progress: 32-bit integers and
/// UTF-8 strings. A set is visible to reads at once and reaches the disk at save(). A key
/// holds one kind of value at a time: reading it as the other kind, or reading a missing
/// key, gives the caller's default. Not for use from more than one thread at a time.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;
    /// True when the key holds a value of either kind.
    virtual bool hasKey(std::string_view key) const = 0;

    /// Stores `value` under `key`, replacing whatever kind of value it held.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    /// Removes the key; a missing key is fine.
    virtual void deleteKey(std::string_view key) = 0;

    /// Writes the changes made since the last successful save. Returns false (after
    /// logging why) when they could not be written; they are then kept for the next save.
    virtual bool save() = 0;
};

}  // namespace tumble
