#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tumble {

/// The deepest nesting of arrays and objects a document may have.
inline constexpr size_t kMaxJsonDepth = 32;

/// A parsed JSON text, or why it is not one.
struct JsonDocument {
    nlohmann::json value;
    /// Empty when the text parsed. Otherwise the fault with its line and column as the
    /// parser reports them, or a key that appears twice in one object with its JSON path
    /// (a second copy would silently win over the first), or the path of the container that
    /// opens deeper than kMaxJsonDepth.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses `text` without throwing.
JsonDocument parseJsonDocument(std::string_view text);

/// The JSON pointer of `key` under `parent` ("/platforms/2" + "limitX"), escaped.
std::string jsonPath(const std::string& parent, std::string_view key);
std::string jsonPath(const std::string& parent, size_t index);

}  // namespace tumble
