#pragma once

namespace tumble {

class App;
class Renderer;
class World;

/// Registers a Renderer on `world` when `app` has a GL context; headless apps get none.
/// Returns it, or nullptr. The world should be destroyed before the app (while the context
/// lives), so that the renderer frees its GL objects.
Renderer* installRenderer(World& world, const App& app);

}  // namespace tumble
