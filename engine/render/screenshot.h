#pragma once
#include <string>

namespace tumble {

class Renderer;

/// Writes the last frame the renderer drew (the resolved, anti-aliased image the window
/// showed) to `path` as a PNG, the right way up. The renderer must keep its frames
/// (Renderer::Options::keepLastFrame). Call it after the frames have run, while the App and
/// so its GL context still exist. Returns an empty string, or a message naming the
/// file and what went wrong.
std::string saveScreenshot(const Renderer& renderer, const std::string& path);

}  // namespace tumble
