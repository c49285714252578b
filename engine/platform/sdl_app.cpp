#include "engine/platform/sdl_app.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define TUMBLE_TUNE_MALLOC 1
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace tumble {

namespace {
volatile std::sig_atomic_t interrupted = 0;
void onInterrupt(int) { interrupted = 1; }
}  // namespace

std::unique_ptr<App> App::create(const AppOptions& options, Log& log, std::string* error) {
    std::unique_ptr<App> app(new App(options, log));
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    if (options.headless) return app;

#ifdef TUMBLE_TUNE_MALLOC
    // A software rasteriser allocates its per-frame buffers anew every frame, some above
    // glibc's starting mmap threshold (128 KB): each became a fresh mapping whose pages all
    // faulted in again, every frame (a 345-frame run at 540x960 on two cores spent 0.7 s in
    // the kernel instead of 0.2 s). glibc raises the threshold by itself only after a large
    // block is freed, which a run may or may not do early. Keep such blocks on the heap.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver that SDL loads keeps a few allocations until it is unloaded, after which
    // the leak checker can no longer tell whose they were; they are not ours to free.
    __lsan::ScopedDisabler driverAllocations;
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError() +
                 "; run with a display (or under xvfb-run), or pass --headless";
        return nullptr;
    }
    app->sdlStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // An alpha channel keeps the blit from our multisampled target legal on ES.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    app->window_ = SDL_CreateWindow("Tumble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app->window_) {
        *error = std::string("cannot open a ") + std::to_string(options.width) + "x" + std::to_string(options.height) +
                 " window: " + SDL_GetError() + "; try another --size, or --headless";
        return nullptr;
    }
    app->gl_ = SDL_GL_CreateContext(app->window_);
    if (!app->gl_) {
        *error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError() +
                 "; install Mesa (libgl1-mesa-dri libegl-mesa0) or run with --headless";
        return nullptr;
    }
    SDL_GL_MakeCurrent(app->window_, app->gl_);
    // Beyond these the driver draws nothing at all, so such a size is refused here.
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int maxW = std::min<int>(viewport[0], renderbuffer), maxH = std::min<int>(viewport[1], renderbuffer);
    if (app->pixelWidth() > maxW || app->pixelHeight() > maxH) {
        *error = "cannot draw a " + std::to_string(app->pixelWidth()) + "x" + std::to_string(app->pixelHeight()) +
                 " window: this GL driver draws at most " + std::to_string(maxW) + "x" + std::to_string(maxH) +
                 "; pass a smaller --size";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    app->vsync_ = true;  // frames come from the browser's animation-frame callback
#else
    app->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
#endif
    if (!app->vsync_) log.info("vsync unavailable; frames are paced by the loop");
    app->glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log.info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             app->glRenderer_);
    return app;
}

App::~App() {
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

int App::pixelWidth() const {
    if (!window_) return options_.width;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int App::pixelHeight() const {
    if (!window_) return options_.height;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int App::windowWidth() const {
    if (!window_) return options_.width;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int App::windowHeight() const {
    if (!window_) return options_.height;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void App::handle(const SDL_Event& e) {
    events_.emit(e);
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        default: break;
    }
}

void App::present(World& world) {
    // A registered renderer has already drawn the frame into the window; without one the
    // window shows a plain sky colour.
    if (!world.service<Renderer>()) {
        glViewport(0, 0, pixelWidth(), pixelHeight());
        glClearColor(0.56f, 0.78f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    beforePresent_.emit();
    SDL_GL_SwapWindow(window_);
    // Wait for the picture to be finished, so that a frame's time is what it cost: a software
    // rasteriser otherwise queues a few frames and pays for them all at once in a later one.
    glFinish();
}

bool App::tick(World& world) {
    const bool scripted = options_.frames.has_value();
    if (quit_ || interrupted || (scripted && framesRun_ >= *options_.frames)) return false;
    float dt = 1.0f / 60.0f;
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (quit_) return false;
        // Scripted runs (screenshots, checks) never pause: nothing would resume them.
        bool shouldPause = !scripted && (minimised_ || unfocused_);
        if (shouldPause != paused_) {
            paused_ = shouldPause;
            log_.info(paused_ ? "paused" : "resumed");
            pausedChanged_.emit(paused_);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        if (paused_) {
#ifndef __EMSCRIPTEN__
            // In the browser a wait would only spin; it slows a hidden page's frames itself.
            if (SDL_WaitEventTimeout(&e, 100)) handle(e);
#endif
            lastCounter_ = SDL_GetPerformanceCounter();  // the pause does not count as frame time
            return true;
        }
        if (lastCounter_ != 0) dt = static_cast<float>((now - lastCounter_) / ticksPerSecond);
        if (!vsync_ && dt < 1.0f / 60.0f) {
            // No vsync: hold the loop near 60 frames a second instead of spinning.
            SDL_Delay(static_cast<Uint32>((1.0f / 60.0f - dt) * 1000.0f));
            now = SDL_GetPerformanceCounter();
            dt = lastCounter_ != 0 ? static_cast<float>((now - lastCounter_) / ticksPerSecond) : 1.0f / 60.0f;
        }
        lastCounter_ = now;
        // Scripted runs step the virtual clock, so that a screenshot of frame N is the same
        // picture every time, windowed or not.
        if (scripted) dt = 1.0f / 60.0f;
    }
    const auto frameStart = std::chrono::steady_clock::now();
    world.frame(dt);
    ++framesRun_;
    if (window_) present(world);
    frameTimed_.emit(std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    return true;
}

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    App* app;
    World* world;
};
}  // namespace

void App::run(World& world) {
    // The browser calls each frame from its animation-frame callback; nothing may block it.
    // This call never returns: the caller's stack (and the world on it) stays as it is.
    static BrowserLoop loop;
    loop = {this, &world};
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* l = static_cast<BrowserLoop*>(arg);
            if (!l->app->tick(*l->world)) emscripten_cancel_main_loop();
        },
        &loop, 0, true);
}
#else
void App::run(World& world) {
    while (tick(world)) {
    }
    if (interrupted) log_.info("interrupted; quitting");
}
#endif

}  // namespace tumble
