#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/quality_tier.h"

namespace tumble {

/// Command-line switches the engine itself understands. Whatever it does not know is left
/// in `rest`, in order, for the game to read (and to refuse).
struct AppOptions {
    bool headless = false;          ///< --headless: run the frame loop with no window and no GL
    std::optional<long> frames;     ///< --frames N: stop after N frames (scripted runs never pause)
    int width = 540;                ///< --size WxH: window size in pixels (portrait by default)
    int height = 960;
    std::string dataDir;            ///< --data-dir PATH: where the store and the log live
    bool mute = false;              ///< --mute: open no sound device
    /// --quality high|low|lower|lowest|auto: the renderer's quality tier (auto: chosen by the device).
    std::optional<QualityMode> quality;
    std::string frameReport;        ///< --frame-report FILE: write the frame statistics at exit
    bool fps = false;               ///< --fps: show the frame figures over the picture
    std::vector<std::string> rest;  ///< arguments left for the game
};

/// Parses the engine's switches out of `args` (argv without the program name). Returns an
/// empty string, or a message naming the bad argument and the expected form.
std::string parseAppOptions(const std::vector<std::string>& args, AppOptions& out);

/// The widest and tallest window --size asks for; the GL driver may allow less.
inline constexpr int kMaxWindowSide = 16384;

/// "WxH" with both positive and at most kMaxWindowSide, or nullopt.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

}  // namespace tumble
