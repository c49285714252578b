#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/platform/app_options.h"

union SDL_Event;
struct SDL_Window;

namespace tumble {

class Log;
class World;

/// The desktop shell: an SDL2 window with an OpenGL ES 3.0 context (or nothing with
/// --headless), the event pump and the frame loop. The loop pauses while the window is
/// minimised or has lost focus, and resumes without counting the paused time.
class App {
public:
    /// Opens the window and its GL context, unless `options.headless`. Returns nullptr and
    /// sets `*error` (naming what failed and what to try) when SDL or GL cannot start.
    static std::unique_ptr<App> create(const AppOptions& options, Log& log, std::string* error);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Runs frames of `world` until the window closes, a quit is requested, or the
    /// --frames count is reached. Headless and scripted (--frames) runs step 1/60 s of
    /// virtual time per frame; other windowed frames take the real time between them.
    /// In the browser the frames run from its animation-frame callback instead, and this
    /// call does not return: the caller's objects stay alive for as long as the page.
    void run(World& world);
    /// One pass of the loop: pump events, then run a frame unless paused. Returns false once
    /// the loop should end.
    bool tick(World& world);
    void requestQuit() { quit_ = true; }

    bool headless() const { return window_ == nullptr; }
    const AppOptions& options() const { return options_; }
    SDL_Window* window() const { return window_; }
    /// Drawable size in pixels (the window size when headless).
    int pixelWidth() const;
    int pixelHeight() const;
    bool paused() const { return paused_; }
    long framesRun() const { return framesRun_; }

    /// Window size in SDL's window units (the drawable size in pixels may be larger).
    int windowWidth() const;
    int windowHeight() const;

    /// Every SDL event, as it is pumped, before the next frame runs (input listens here).
    Signal<const SDL_Event&>& events() { return events_; }
    /// Raised with true when the loop pauses (minimised, focus lost) and false when it
    /// resumes, so that sound can stop with the picture.
    Signal<bool>& pausedChanged() { return pausedChanged_; }
    /// Raised after each windowed frame has been drawn and before it is shown: the moment
    /// the back buffer holds the finished picture (screenshots read it here).
    Signal<>& beforePresent() { return beforePresent_; }
    /// Raised after each frame has run (and, windowed, been shown) with the wall-clock seconds
    /// it took, from the start of the world's frame to the end of the buffer swap; the time the
    /// loop waits between frames is not in it.
    Signal<double>& frameTimed() { return frameTimed_; }
    /// The GL driver's renderer name (GL_RENDERER); empty when headless.
    const std::string& glRenderer() const { return glRenderer_; }

private:
    App(const AppOptions& options, Log& log) : options_(options), log_(log) {}
    void handle(const SDL_Event& e);
    void present(World& world);

    AppOptions options_;
    Log& log_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    std::uint64_t lastCounter_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
    long framesRun_ = 0;
    Signal<const SDL_Event&> events_;
    Signal<> beforePresent_;
    Signal<bool> pausedChanged_;
    Signal<double> frameTimed_;
    std::string glRenderer_;
};

}  // namespace tumble
