#pragma once

namespace tumble {

class World;

/// A scene for judging the look: the demo diorama (every procedural mesh, shared and own
/// materials, the light and its soft shadow, a line, a sprite, particle bursts) under an
/// interface with each text style and widget (buttons in their states, a badge, a slider, tab
/// toggles, a rounded panel, outlined and shadowed captions). Works headless too.
void buildGalleryScene(World& world);

}  // namespace tumble
