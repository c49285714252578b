/*
 * Walks the argument list once, left to right, writing each recognised switch into the caller's
 * options and stopping at the first bad one. A switch that takes a value checks the next argument,
 * stores it and then steps over it. Switches read before an error stay stored, so after a
 * non-empty return the options are partly filled. A repeated switch overwrites its earlier value.
 */
#include "game/app/game_options.h"

#include <algorithm>
#include <charconv>

#include "engine/ads/embedded_ad_network.h"
#include "engine/ui/ui_screen.h"
#include "game/stage/stage_number.h"

namespace tumble {

const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names{"main", "gallery"};
    return names;
}

std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Null when this is the last argument, so each branch that needs a value tests it first.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--screenshot") {
            if (!value || value->empty()) return "--screenshot expects a file name, as in --screenshot out.png";
            out.screenshot = *value;
            ++i;
        } else if (a == "--scene") {
            const auto& names = sceneNames();
            if (!value || std::find(names.begin(), names.end(), *value) == names.end()) {
                std::string list;
                for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
                return "--scene expects one of: " + list;
            }
            out.scene = *value;
            ++i;
        } else if (a == "--stage") {
            // -1 stands for "no valid number" and fails the range test below. "3x" parses as 3 but
            // stops at the x, so it goes back to -1; a number too big for an int leaves n at -1 by
            // itself.
            int n = -1;
            if (value) {
                auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
                if (ec != std::errc() || end != value->data() + value->size()) n = -1;
            }
            if (n < 0 || n > kLastStageID)
                return "--stage expects a stage number from 0 to " + std::to_string(kLastStageID) + ", as in --stage 3";
            out.stage = n;
            ++i;
        } else if (a == "--debug") {
            out.debug = true;
        } else if (a == "--solve") {
            out.solve = true;
        } else if (a == "--release") {
            out.release = true;
        } else if (a == "--safe-area") {
            auto rect = value ? ui::parseSafeArea(*value) : std::nullopt;
            if (!rect) return "--safe-area expects x,y,w,h in pixels, as in --safe-area 0,0,540,900";
            out.safeArea = rect;
            ++i;
        } else if (a == "--ads") {
            // Parsed only to report a mistake now, under the switch's name. The text is what gets
            // stored, and makeAdNetwork parses it again.
            ads::EmbeddedAdSettings probe;
            if (!value) return "--ads expects settings, as in --ads fill=0.8,latency=0.5,error=0.1";
            if (std::string err = ads::parseEmbeddedAdSettings(*value, probe); !err.empty()) return "--ads: " + err;
            out.adBehaviour = *value;
            ++i;
        } else if (a == "--ad-server") {
            if (!value || !(value->starts_with("http://") || value->starts_with("https://")))
                return "--ad-server expects a server's address, as in --ad-server http://127.0.0.1:8080";
            out.adServer = *value;
            ++i;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    return {};
}

}  // namespace tumble
