/*
 * Turns the members of a JSON object into checked C++ values. The typed readers fetch their member
 * through take, which notes the key as read, and write the caller's variable only once the whole
 * value has passed. A refusal goes through fail into a JsonFault owned by the caller, so readers
 * given the same one stop together at the first fault. Call finish last, since it compares the
 * object's keys with those read so far.
 */
#include "game/stagefile/json_reader.h"

#include <cmath>
#include <cstdio>

#include "game/stagefile/json_document.h"

namespace tumble {

using nlohmann::json;

// Six significant digits at most, so 1234567 reads as 1.23457e+06; the result fits the buffer with
// room to spare.
std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

JsonObjectReader::JsonObjectReader(const json& value, std::string path, JsonFault& fault)
    : value_(value), path_(std::move(path)), fault_(fault) {
    // The recorded fault also keeps the later reads from touching a value that has no keys.
    if (!value_.is_object()) fail({}, "expected an object");
}

bool JsonObjectReader::has(std::string_view key) const {
    return value_.is_object() && value_.find(key) != value_.end();
}

void JsonObjectReader::fail(std::string_view key, std::string message) {
    // The first fault stays, as later ones may only follow from it. A fault counts by its message,
    // so an empty message would go unnoticed.
    if (fault_.any()) return;
    fault_.path = key.empty() ? (path_.empty() ? "/" : path_) : jsonPath(path_, key);
    fault_.message = std::move(message);
}

// Checks presence only: the key still has to be read, or finish reports it as unknown.
bool JsonObjectReader::require(std::string_view key) {
    if (failed()) return false;
    if (has(key)) return true;
    fail(key, "missing");
    return false;
}

const json* JsonObjectReader::take(std::string_view key) {
    if (failed() || !has(key)) return nullptr;
    // Marked before its type is checked; has leaves no mark.
    read_.emplace(key);
    return &*value_.find(key);
}

bool JsonObjectReader::finite(std::string_view key, const json& v, float& out, NumberRange range,
                              std::string_view part) {
    const std::string where = part.empty() ? std::string() : std::string(part) + " ";
    if (!v.is_number()) {
        fail(key, part.empty() ? "expected a number" : "expected a number for " + std::string(part));
        return false;
    }
    const double d = v.get<double>();
    // Tested after narrowing, because a double can be finite and still not fit: 1e39 becomes
    // infinity as a float and is refused.
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) {
        fail(key, where + formatNumber(d) + " is too large");
        return false;
    }
    // The range is tested on the float that will be stored: 1e-50 narrows to 0 and is refused
    // here, while the message shows the number as written.
    if (range == NumberRange::Positive && !(f > 0)) {
        fail(key, where + "must be > 0, got " + formatNumber(d));
        return false;
    }
    if (range == NumberRange::NonNegative && !(f >= 0)) {
        fail(key, where + "must be >= 0, got " + formatNumber(d));
        return false;
    }
    out = f;
    return true;
}

void JsonObjectReader::number(std::string_view key, float& out, NumberRange range) {
    if (const json* v = take(key)) finite(key, *v, out, range, {});
}

void JsonObjectReader::numberAtLeast(std::string_view key, float& out, float min) {
    // Read into a copy, so a number below the minimum leaves the caller's default alone.
    float v = out;
    if (const json* j = take(key); j && finite(key, *j, v, NumberRange::Any, {})) {
        if (!(v >= min)) return fail(key, "must be >= " + formatNumber(min) + ", got " + formatNumber(j->get<double>()));
        out = v;
    }
}

void JsonObjectReader::boolean(std::string_view key, bool& out) {
    const json* v = take(key);
    if (!v) return;
    if (!v->is_boolean()) return fail(key, "expected true or false");
    out = v->get<bool>();
}

void JsonObjectReader::string(std::string_view key, std::string& out) {
    const json* v = take(key);
    if (!v) return;
    if (!v->is_string()) return fail(key, "expected a string");
    out = v->get<std::string>();
}

void JsonObjectReader::vector2(std::string_view key, vec2& out, NumberRange range) {
    const json* v = take(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 2) return fail(key, range == NumberRange::Any ? "expected [x, y]" : "expected [width, height]");
    // Both halves must pass before out changes; a bad second number does not leave a half-written
    // pair. The range also picks the wording, x and y or width and height.
    vec2 r;
    if (finite(key, (*v)[0], r.x, range, range == NumberRange::Any ? "x" : "width") &&
        finite(key, (*v)[1], r.y, range, range == NumberRange::Any ? "y" : "height"))
        out = r;
}

void JsonObjectReader::vector3(std::string_view key, vec3& out) {
    const json* v = take(key);
    if (!v) return;
    if (!v->is_array() || v->size() < 2 || v->size() > 3) return fail(key, "expected [x, y, z] or [x, y]");
    // z starts at 0 and keeps it when the array has two numbers.
    vec3 r(0);
    if (!finite(key, (*v)[0], r.x, NumberRange::Any, "x") || !finite(key, (*v)[1], r.y, NumberRange::Any, "y")) return;
    if (v->size() == 3 && !finite(key, (*v)[2], r.z, NumberRange::Any, "z")) return;
    out = r;
}

void JsonObjectReader::interval(std::string_view key, vec2& out) {
    const json* v = take(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 2) return fail(key, "expected [min, max]");
    vec2 r;
    if (!finite(key, (*v)[0], r.x, NumberRange::Any, "min") || !finite(key, (*v)[1], r.y, NumberRange::Any, "max"))
        return;
    // Equal ends are accepted, so [2, 2] is a valid interval of a single point.
    if (r.x > r.y) return fail(key, "min " + formatNumber(r.x) + " is above max " + formatNumber(r.y));
    out = r;
}

// The index follows the order of the caller's list, so reordering that list changes what a result
// means. Since -1 covers both an absent key and a refused value, failed() tells them apart.
int JsonObjectReader::choice(std::string_view key, std::initializer_list<std::string_view> choices) {
    const json* v = take(key);
    if (!v) return -1;
    std::string list;
    for (std::string_view c : choices) list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
    if (!v->is_string()) {
        fail(key, "expected one of " + list);
        return -1;
    }
    const std::string s = v->get<std::string>();
    int i = 0;
    for (std::string_view c : choices) {
        if (s == c) return i;
        ++i;
    }
    fail(key, "unknown value \"" + s + "\"; expected one of " + list);
    return -1;
}

// The pointer leads into the document being read and is valid only as long as that is. The
// elements are left for the caller to check.
const json* JsonObjectReader::array(std::string_view key) {
    const json* v = take(key);
    if (v && !v->is_array()) {
        fail(key, "expected an array");
        return nullptr;
    }
    return v;
}

const json* JsonObjectReader::object(std::string_view key) {
    const json* v = take(key);
    if (v && !v->is_object()) {
        fail(key, "expected an object");
        return nullptr;
    }
    return v;
}

void JsonObjectReader::finish(std::string_view what) {
    // After a fault some reads were skipped, so their keys would wrongly look unknown.
    if (failed()) return;
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!read_.count(it.key())) return fail(it.key(), "unknown key for " + std::string(what));
}

}  // namespace tumble
