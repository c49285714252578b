#pragma once
// The opening every windowed bench shares: a muted App, and the tier the game would start in.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/app_options.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_app.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/quality_tier.h"
#include "engine/render/screen_target.h"

namespace tumble::bench {

/// A window and GL context with the sound off (a bench times frames, not the mixer), or
/// nullptr with `state` skipped and the reason given.
inline std::unique_ptr<App> openBenchApp(benchmark::State& state, Log& log, AppOptions options = {}) {
    options.mute = true;
    std::string error;
    auto app = App::create(options, log, &error);
    if (!app) state.SkipWithError(error.c_str());
    return app;
}

/// The settings of `tier` (by default the one auto starts in on this GL at this window's
/// size), with round meshes cut for its scene as the game cuts them before it builds.
inline QualitySettings benchQuality(const App& app, std::optional<QualityTier> tier = std::nullopt) {
    const QualitySettings quality = qualitySettings(
        tier ? *tier : chooseStartTier(QualityMode::Auto, app.glRenderer(), app.pixelWidth(), app.pixelHeight()).tier);
    const float scale = sceneScale(quality, app.pixelWidth(), app.pixelHeight());
    setMeshDetailScale(meshDetailScaleFor(sceneExtent(app.pixelWidth(), scale), quality.samples));
    return quality;
}

}  // namespace tumble::bench
