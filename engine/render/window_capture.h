#pragma once
#include "engine/render/image.h"

namespace tumble {

/// The window's back buffer as drawn so far this frame (3D picture and interface), rows top
/// first. Call it after the frame's render hooks and before the buffers are swapped, with
/// the window's GL context current. Empty when there is no current context.
Image captureWindow(int pixelWidth, int pixelHeight);

}  // namespace tumble
