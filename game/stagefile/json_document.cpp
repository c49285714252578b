#include "game/stagefile/json_document.h"

#include <set>
#include <vector>

namespace tumble {

using nlohmann::json;

namespace {

/// Builds the document through the library's own DOM builder and watches the keys of every
/// open object for duplicates, keeping the path of each open container for the message.
class CheckingSax {
public:
    // The builder writes straight into `out`, so `out` must outlive this object.
    explicit CheckingSax(json& out) : dom_(out, false) {}

    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value() && dom_.number_float(v, s); }
    bool string(json::string_t& v) { return value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(std::size_t n) {
        if (!value() || !deepEnough()) return false;
        open_.push_back({currentPath(), true, {}, {}, 0});
        return dom_.start_object(n);
    }
    bool key(json::string_t& k) {
        Frame& f = open_.back();
        if (!f.keys.insert(k).second) {
            error = (f.path.empty() ? std::string("/") : f.path) + ": duplicate key '" + k + "'";
            return false;
        }
        f.key = k;
        return dom_.key(k);
    }
    bool end_object() {
        open_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!value() || !deepEnough()) return false;
        open_.push_back({currentPath(), false, {}, {}, 0});
        return dom_.start_array(n);
    }
    bool end_array() {
        open_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line ...".
        if (auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error = "bad JSON: " + what;
        return false;
    }

    std::string error;

private:
    struct Frame {
        std::string path;
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t nextIndex;
    };

    // Each open container keeps its path, so a document nested without end would take
    // memory as the square of its depth; nothing honest comes near the limit.
    bool deepEnough() {
        if (open_.size() < kMaxJsonDepth) return true;
        error = currentPath() + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return false;
    }

    // Called before every value: an array counts its elements so nested paths name them.
    bool value() {
        if (!open_.empty() && !open_.back().object) ++open_.back().nextIndex;
        return true;
    }
    std::string currentPath() const {
        if (open_.empty()) return {};
        const Frame& f = open_.back();
        // nextIndex is already one past the current element, hence the minus one.
        return f.object ? jsonPath(f.path, f.key) : jsonPath(f.path, f.nextIndex - 1);
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Frame> open_;
};

}  // namespace

JsonDocument parseJsonDocument(std::string_view text) {
    JsonDocument doc;
    CheckingSax sax(doc.value);
    const bool ok = json::sax_parse(text, &sax);
    if (!ok) {
        // The fallback text matters because ok() looks at the error alone: an empty one would pass
        // for success.
        doc.error = sax.error.empty() ? "bad JSON" : sax.error;
        // Drops the half-built tree, so a failed document holds null.
        doc.value = json();
    }
    return doc;
}

std::string jsonPath(const std::string& parent, std::string_view key) {
    std::string out = parent + "/";
    // Escaping in one pass keeps the "~" of an inserted escape from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string jsonPath(const std::string& parent, size_t index) { return parent + "/" + std::to_string(index); }

}  // namespace tumble
