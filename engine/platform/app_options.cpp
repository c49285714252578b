/*
 * Turns the argument list into AppOptions in one pass from left to right. A switch with a value
 * takes the next argument, and counts and sizes go through the strict parsers above the loop. The
 * first bad value ends the pass with a message, leaving in `out` what was read before it. A
 * repeated switch overwrites its earlier value.
 */
#include "engine/platform/app_options.h"

#include <charconv>
#include <string>

namespace tumble {

namespace {
// The whole text must be a number: "60" gives 60, while "60a" stops at the a and fails. Empty
// text, a leading space or plus sign, and overflow fail too; 0 is allowed.
std::optional<long> parseCount(const std::string& text) {
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // The split is at the first x, so "540x960x2" leaves "960x2" for the height and fails.
    auto w = parseCount(text.substr(0, x));
    auto h = parseCount(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) return std::nullopt;
    // The upper limit was checked as long, so these casts cannot lose digits.
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

std::string parseAppOptions(const std::vector<std::string>& args, AppOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i here makes the loop skip the value: for --frames 60 at index 0 it returns
        // args[1], and the loop goes on at 2.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--frames") {
            const std::string* v = value();
            auto n = v ? parseCount(*v) : std::nullopt;
            if (!n) return "--frames expects a whole number of frames, as in --frames 60";
            out.frames = *n;
        } else if (a == "--size") {
            const std::string* v = value();
            auto s = v ? parseSize(*v) : std::nullopt;
            if (!s)
                return "--size expects WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxWindowSide) +
                       ", as in --size 540x960";
            out.width = s->first;
            out.height = s->second;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return "--data-dir expects a folder, as in --data-dir ~/tumble-data";
            out.dataDir = *v;
        } else if (a == "--quality") {
            const std::string* v = value();
            auto mode = v ? parseQualityMode(*v) : std::nullopt;
            if (!mode) return "--quality expects high, low, lower, lowest or auto, as in --quality low";
            out.quality = mode;
        } else if (a == "--frame-report") {
            const std::string* v = value();
            if (!v || v->empty()) return "--frame-report expects a file name, as in --frame-report frames.json";
            out.frameReport = *v;
        } else if (a == "--fps") {
            out.fps = true;
        } else {
            out.rest.push_back(a);
        }
    }
    return {};
}

}  // namespace tumble
