#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tumble {

/// The first fault met while reading a document: its JSON path and what is wrong.
struct JsonFault {
    std::string path;
    std::string message;
    bool any() const { return !message.empty(); }
};

/// Which numbers a field takes.
enum class NumberRange { Any, Positive, NonNegative };

/// Reads the fields of one JSON object into typed values, each key at most once. Absent
/// optional keys leave the value as it was (its default); `finish` reports every key that
/// was never asked for, so a misspelt key fails instead of being ignored. Only the first
/// fault is kept: after one, every call does nothing.
class JsonObjectReader {
public:
    /// `value` must outlive the reader. A value that is not an object is a fault at `path`.
    JsonObjectReader(const nlohmann::json& value, std::string path, JsonFault& fault);

    const std::string& path() const { return path_; }
    bool failed() const { return fault_.any(); }
    bool has(std::string_view key) const;
    /// Records a fault at this object (key empty) or at one of its keys.
    void fail(std::string_view key, std::string message);
    /// A missing key is a fault.
    bool require(std::string_view key);

    void number(std::string_view key, float& out, NumberRange range = NumberRange::Any);
    /// A finite number of at least `min`.
    void numberAtLeast(std::string_view key, float& out, float min);
    void boolean(std::string_view key, bool& out);
    void string(std::string_view key, std::string& out);
    /// [x, y] of finite numbers.
    void vector2(std::string_view key, vec2& out, NumberRange range = NumberRange::Any);
    /// [x, y, z] (or [x, y] with z 0) of finite numbers.
    void vector3(std::string_view key, vec3& out);
    /// [min, max] of finite numbers with min <= max.
    void interval(std::string_view key, vec2& out);
    /// One of `choices`; returns its index, or -1 when absent or refused.
    int choice(std::string_view key, std::initializer_list<std::string_view> choices);
    /// The array or object at `key` (marked as read), or nullptr when absent or of the wrong type.
    const nlohmann::json* array(std::string_view key);
    const nlohmann::json* object(std::string_view key);

    /// Reports the first key of the object that no call asked for.
    void finish(std::string_view what);

private:
    const nlohmann::json* take(std::string_view key);
    bool finite(std::string_view key, const nlohmann::json& v, float& out, NumberRange range, std::string_view part);

    const nlohmann::json& value_;
    std::string path_;
    JsonFault& fault_;
    std::set<std::string, std::less<>> read_;
};

/// A number as a short text for messages ("1.5", "-2", "1e+20").
std::string formatNumber(double v);

}  // namespace tumble
