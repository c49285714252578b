#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_rect.h"

namespace tumble {

/// The game's own command-line switches (the engine's are read first, see AppOptions).
struct GameOptions {
    std::string screenshot;            ///< --screenshot PATH: write the last frame as a PNG
    std::string scene = "main";        ///< --scene NAME: which scene to start in
    std::optional<int> stage;          ///< --stage N: start at stage number N (zero-based)
    bool debug = false;                ///< --debug: show the debug stage buttons
    bool solve = false;                ///< --solve: play the first stage's stored solution
    bool release = false;              ///< --release: release the first stage untouched
    std::optional<ui::UiRect> safeArea;  ///< --safe-area x,y,w,h: fake a notch (pixels, y up)
    /// --ads fill=F,latency=S,error=F: how the built-in ad network behaves (checked by
    /// parseEmbeddedAdSettings; TUMBLE_ADS gives the same when the switch is absent)
    std::string adBehaviour;
    std::string adServer;  ///< --ad-server URL: get ads from this server instead
    bool help = false;
};

/// Reads the switches left over by the engine. Returns an empty string, or a message naming
/// the argument that is wrong and the expected form.
std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& out);

/// Names accepted by --scene.
const std::vector<std::string>& sceneNames();

}  // namespace tumble
