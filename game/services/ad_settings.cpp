/*
 * Reads ad unit ids and test devices from JSON and refuses the text at the first thing out of
 * shape. loadAdSettings reads the file and hands its text to parseAdSettings, which checks the
 * four units through readUnit and then the device list. Errors travel as returned strings, where
 * empty means success.
 */
#include "game/services/ad_settings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tumble {

namespace {

bool isDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    // The bytes are taken as unsigned char because isxdigit is undefined for negative values,
    // which a plain char can hold for non-ASCII text.
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

// Writes field by field, so a missing "ios" leaves "android" already set in `out`; the caller
// therefore passes a scratch copy.
std::string readUnit(const nlohmann::json& doc, const char* key, AdSettings::Unit& out, const std::string& where) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object()) return where + ": /" + key + ": expected an object with \"android\" and \"ios\" ad unit ids";
    for (auto [field, dest] : {std::pair{"android", &out.android}, std::pair{"ios", &out.ios}}) {
        auto f = it->find(field);
        if (f == it->end() || !f->is_string() || f->get<std::string>().empty())
            return where + ": /" + key + "/" + field + ": expected an ad unit id (a non-empty string)";
        *dest = f->get<std::string>();
    }
    return {};
}

}  // namespace

std::string parseAdSettings(std::string_view json, const std::string& source, AdSettings& out) {
    const std::string where = "ad settings '" + source + "'";
    // The final false turns exceptions off: malformed text gives a discarded value, tested on the
    // next line, instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return where + ": not a JSON object";
    // Filled first and moved into `out` only at the end, so on an error the caller's settings stay
    // as they were.
    AdSettings s;
    for (auto [key, unit] : {std::pair{"banner", &s.banner}, std::pair{"rectangle", &s.rectangle},
                             std::pair{"interstitial", &s.interstitial}, std::pair{"reward", &s.reward}})
        if (std::string err = readUnit(doc, key, *unit, where); !err.empty()) return err;
    auto devices = doc.find("testDevices");
    if (devices == doc.end() || !devices->is_array())
        return where + ": /testDevices: expected a list of test-device ids";
    // An empty list passes. The index in the message counts from 0, so a bad second entry is named
    // /testDevices/1.
    for (size_t i = 0; i < devices->size(); ++i) {
        const auto& d = (*devices)[i];
        if (!d.is_string() || !isDeviceId(d.get<std::string>()))
            return where + ": /testDevices/" + std::to_string(i) + ": expected 32 hexadecimal digits";
        s.testDevices.push_back(d.get<std::string>());
    }
    out = std::move(s);
    return {};
}

std::string loadAdSettings(const std::string& path, AdSettings& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open ad settings '" + path + "'";
    std::stringstream text;
    text << in.rdbuf();
    return parseAdSettings(text.str(), path, out);
}

}  // namespace tumble
