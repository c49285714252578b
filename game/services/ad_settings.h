#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

/// The deployment's advertising identifiers: one ad unit per format and platform, and the
/// devices that must only get test ads. They live in a settings file (assets/ads.json), not
/// in code, so that a release build swaps them without a rebuild.
struct AdSettings {
    struct Unit {
        std::string android;
        std::string ios;
    };
    Unit banner, rectangle, interstitial, reward;
    std::vector<std::string> testDevices;  ///< each 32 hexadecimal digits
};

/// Reads the settings from JSON text, e.g.
///   {"banner": {"android": "...", "ios": "..."}, "rectangle": {...}, "interstitial": {...},
///    "reward": {...}, "testDevices": ["0123...", "..."]}
/// Returns an empty string, or a message naming `source`, the field and what it should be.
std::string parseAdSettings(std::string_view json, const std::string& source, AdSettings& out);
/// Reads the file at `path` as parseAdSettings does.
std::string loadAdSettings(const std::string& path, AdSettings& out);

}  // namespace tumble
