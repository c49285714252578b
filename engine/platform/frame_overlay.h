#pragma once

namespace tumble {

class FrameWatch;
class World;

/// Shows the last second's frame figures in a corner over everything else (--fps): the
/// median and p99 frame time, draw calls, triangles and the quality tier, refreshed twice a
/// second so that its own text is rebuilt only then. It survives scene loads; `watch` must
/// outlive the world's frames.
void showFrameOverlay(World& world, const FrameWatch& watch);

}  // namespace tumble
