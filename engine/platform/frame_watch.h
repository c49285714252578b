#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/platform/frame_stats.h"
#include "engine/render/quality_tier.h"

namespace tumble {

class App;
class World;

/// Watches a run's frames as the App times them: keeps their figures (frame time, draw calls
/// and triangles of the 3D picture and the interface together) for the frame report and the
/// overlay, sets the renderer's quality tier (and the mesh detail for the content built after
/// it, see meshDetailScale) at the start and, in the auto mode, steps it down when the frames
/// run over the budget. The log says which tier runs and why. Headless
/// runs (no renderer) keep the figures only. Lives shorter than the App and the World.
class FrameWatch {
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        QualityMode mode = QualityMode::Auto;
        /// Keep the start tier for the whole run (screenshots pin their picture); a fixed mode
        /// always does.
        bool holdTier = false;
        /// Why the start tier was chosen, for the log, when the caller chose it (else the
        /// mode's or the driver's reason).
        std::string reason;
        TierGovernor::Options governor;
        Clock::time_point processStart = Clock::now();  ///< for the time to the first frame
    };

    FrameWatch(World& world, App& app, Options options);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    QualityTier tier() const { return governor_.tier(); }
    const FrameStats& stats() const { return stats_; }
    /// The figures of the whole run, or of its last `lastFrames` frames, with the tier and
    /// the run's tier steps.
    FrameSummary summary(long lastFrames = 0) const;

private:
    void onFrame(double seconds);

    World& world_;
    App& app_;
    Options options_;
    TierGovernor governor_;
    FrameStats stats_;
    std::vector<TierStep> tierSteps_;  ///< the start tier at frame 0, then every step down
    Signal<double>::Id connection_ = 0;
};

}  // namespace tumble
