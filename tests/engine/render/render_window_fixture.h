#pragma once
// A real window and GL ES context on SDL's offscreen driver (Mesa llvmpipe, no X server),
// a world on it with a Renderer, and pixel helpers for checking what it drew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace tumble::test {

class RenderWindow : public ::testing::Test {
protected:
    /// Opens a width x height window (scripted, so it never pauses) and a world with a
    /// Renderer that keeps its frames for run() to return, unless told not to. Call
    /// ASSERT_NO_FATAL_FAILURE(open(...)).
    void open(int width, int height, int samples = 4, bool keepLastFrame = true) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AppOptions o;
        o.width = width;
        o.height = height;
        o.frames = 1L << 30;
        std::string error;
        app = App::create(o, log, &error);
        ASSERT_TRUE(app) << error;
        world = std::make_unique<World>(&log);
        Renderer::Options options;
        options.samples = samples;
        options.keepLastFrame = keepLastFrame;
        renderer = &world->addService<Renderer>(std::make_unique<Renderer>(*world, options));
    }
    void TearDown() override {
        world.reset();  // the renderer frees its GL objects while the context lives
        app.reset();
    }
    /// Runs frames through the App (which presents them) and returns the last one.
    Image run(int frames) {
        for (int i = 0; i < frames; ++i) EXPECT_TRUE(app->tick(*world));
        for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
        return renderer->readLastFrame();
    }

    RecordingLog log;
    std::unique_ptr<App> app;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
};

/// Mean colour of the (2r+1)^2 pixels around a screen point (pixels, y up, as cameras
/// give them).
inline Color around(const Image& img, vec3 screen, int r = 2) {
    const int cx = static_cast<int>(screen.x), cy = img.height - 1 - static_cast<int>(screen.y);
    float sum[4] = {0, 0, 0, 0};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            Color c = img.pixel(x, y);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
            ++n;
        }
    EXPECT_GT(n, 0) << "the point is off the image";
    return n ? Color(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n) : Color(0, 0, 0, 0);
}

inline float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// Within `tolerance` of `expected` in every colour channel.
inline bool near(const Color& c, const Color& expected, float tolerance = 0.08f) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}

inline std::string str(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace tumble::test
