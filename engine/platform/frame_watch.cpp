/*
 * Ties the app's frame timing to the statistics and to the choice of quality tier. The constructor
 * sets the starting tier and then subscribes to the app's frame signal; from there onFrame records
 * each frame and, in automatic mode, lets the governor ask for a lower tier. Every tier set here
 * is also noted in tierSteps_, which summary() adds to the figures from stats_.
 */
#include "engine/platform/frame_watch.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_target.h"
#include "engine/ui/ui_layer.h"

namespace tumble {

namespace {

std::string msText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", seconds * 1000);
    return buf;
}

// %g drops trailing zeros, so 5.0 reads "5 s" and 2.5 reads "2.5 s".
std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

}  // namespace

FrameWatch::FrameWatch(World& world, App& app, Options options)
    : world_(world),
      app_(app),
      options_(options),
      governor_(chooseStartTier(options.mode, app.glRenderer(), app.pixelWidth(), app.pixelHeight()).tier,
                options.governor) {
    // Without a renderer there is no quality to set, so tierSteps_ stays empty and summary()
    // reports the run as headless.
    if (Renderer* r = world_.service<Renderer>()) {
        const TierChoice choice = chooseStartTier(options_.mode, app_.glRenderer(), app_.pixelWidth(), app_.pixelHeight());
        const QualitySettings settings = qualitySettings(choice.tier);
        r->setQuality(settings);
        tierSteps_.push_back({0, qualityTierName(choice.tier)});
        // Content is built after this, with round meshes cut for the scene's own pixels; a
        // later step down keeps them, a little finer than it needs.
        const float scale = sceneScale(settings, app_.pixelWidth(), app_.pixelHeight());
        setMeshDetailScale(meshDetailScaleFor(sceneExtent(app_.pixelWidth(), scale), settings.samples));
        world_.log().info(std::string("quality: ") + qualityTierName(choice.tier) + " (" +
                          (options_.reason.empty() ? choice.reason : options_.reason) +
                          (options_.holdTier ? "; held for the whole run" : "") + ")");
    }
    // Subscribing comes last, so no frame reaches onFrame before the starting tier is in place.
    connection_ = app_.frameTimed().connect([this](double seconds) { onFrame(seconds); });
}

// The connected lambda holds `this`, so it must be gone from the app's signal before the watch is;
// the app therefore has to outlive the watch.
FrameWatch::~FrameWatch() { app_.frameTimed().disconnect(connection_); }

FrameSummary FrameWatch::summary(long lastFrames) const {
    FrameSummary s = stats_.summary(lastFrames);
    s.tier = world_.service<Renderer>() ? qualityTierName(tier()) : "none (headless)";
    // The steps cover the whole run even when `lastFrames` limits the other figures.
    s.tierSteps = tierSteps_;
    return s;
}

void FrameWatch::onFrame(double seconds) {
    const Clock::time_point now = Clock::now();
    // This has to come before addFrame below, which makes the count 1 and would hide the first
    // frame.
    if (stats_.frames() == 0)
        stats_.setFirstFrame(std::chrono::duration<double>(now - options_.processStart).count());
    int draws = 0;
    long triangles = 0;
    Renderer* renderer = world_.service<Renderer>();
    if (renderer) {
        draws += renderer->stats().drawCalls;
        triangles += renderer->stats().triangles;
    }
    if (auto* ui = world_.service<ui::UiLayer>()) {
        draws += ui->lastDrawCalls();
        triangles += ui->lastTriangles();
    }
    stats_.addFrame(seconds, draws, triangles);
    // The frame is already recorded by now, so a held or manually chosen tier still gets full
    // statistics; only the stepping down is skipped.
    if (!renderer || options_.holdTier || options_.mode != QualityMode::Auto) return;
    const double clock = std::chrono::duration<double>(now.time_since_epoch()).count();
    if (auto lower = governor_.addFrame(clock, seconds)) {
        renderer->setQuality(qualitySettings(*lower));
        // The current frame is already counted: after frames 0 to 99, frames() is 100, the number
        // of the first frame drawn at the new tier.
        tierSteps_.push_back({stats_.frames(), qualityTierName(*lower)});  // from the next frame on
        world_.log().info(std::string("quality: stepping down to ") + qualityTierName(*lower) +
                          ": the median frame of the last " + secondsText(options_.governor.window) + " took " +
                          msText(governor_.steppedAtMedian()) + ", over the " + msText(options_.governor.budget) +
                          " budget");
    }
}

}  // namespace tumble
