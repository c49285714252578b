/*
 * Passes the renderer's last frame to writePng and returns that call's result as its own; an empty
 * frame ends earlier with a message, before writePng is reached.
 */
#include "engine/render/screenshot.h"

#include "engine/render/png_file.h"
#include "engine/render/renderer.h"

namespace tumble {

std::string saveScreenshot(const Renderer& renderer, const std::string& path) {
    Image frame = renderer.readLastFrame();
    if (frame.empty())
        return "cannot write screenshot '" + path + "': the renderer has no frame to give (run at least one "
               "frame with a window, not --headless, on a renderer made with Options::keepLastFrame)";
    return writePng(frame, path);
}

}  // namespace tumble
