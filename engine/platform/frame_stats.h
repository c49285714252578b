#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tumble {

/// One frame's figures, by its number in the run (0 is the first frame shown).
struct FrameRecord {
    long index = 0;
    double ms = 0;
    int drawCalls = 0;
    long triangles = 0;
};

/// A change of quality tier, effective from frame `index` on.
struct TierStep {
    long index = 0;
    std::string tier;
};

/// One run's frame figures, as the frame report and the frame overlay show them.
struct FrameSummary {
    long frames = 0;
    double medianMs = 0, p95Ms = 0, p99Ms = 0, longestMs = 0;
    double medianDrawCalls = 0, maxDrawCalls = 0;
    long maxDrawCallsFrame = -1;    ///< the first frame that drew the most (its number in the run)
    long framesOverDrawBudget = 0;  ///< frames with more than FrameStats::kDrawCallBudget draw calls
    double medianTriangles = 0, maxTriangles = 0;
    std::optional<double> firstFrameSeconds;  ///< from the start of the process to the first frame shown
    std::string tier;                         ///< the quality tier at the end of the run
    /// The slowest frames, slowest first (at most FrameStats::kLongestKept): which frames the
    /// tail is made of, and what they drew.
    std::vector<FrameRecord> longest;
    std::vector<TierStep> tierSteps;  ///< every tier change of the run, in order
};

/// Frame times and what each frame drew, kept for the run's statistics. The caller measures:
/// it says how long each frame took on whatever clock it reads (tests use a virtual one).
class FrameStats {
public:
    static constexpr size_t kLongestKept = 8;
    /// The most draw calls a frame may issue: more cost a modest phone's driver too much.
    static constexpr int kDrawCallBudget = 150;

    /// A frame that took `seconds` and drew `drawCalls` draws of `triangles` triangles.
    void addFrame(double seconds, int drawCalls, long triangles);
    /// When the first frame was shown, in seconds after the process started.
    void setFirstFrame(double secondsFromStart) { firstFrame_ = secondsFromStart; }

    long frames() const { return static_cast<long>(seconds_.size()); }
    /// The figures of every frame so far, or of the last `lastFrames` only (0: all of them).
    /// Percentiles are the nearest rank: p99 of 100 frames is the 99th fastest. Ties among the
    /// longest frames list the earlier frame first.
    FrameSummary summary(long lastFrames = 0) const;

private:
    std::vector<double> seconds_;
    std::vector<int> drawCalls_;
    std::vector<long> triangles_;
    std::optional<double> firstFrame_;
};

/// The summary as a JSON object: "frames", "median_ms", "p95_ms", "p99_ms", "longest_ms",
/// "draw_calls" ({"median", "max", "max_frame", "budget", "frames_over_budget"}),
/// "triangles" ({"median", "max"}), "tier", "first_frame_s" (null
/// when no frame was shown), "longest_frames" (each {"frame", "ms", "draw_calls",
/// "triangles"}) and "tier_steps" (each {"frame", "tier"}).
std::string frameReportJson(const FrameSummary& s);

/// Writes frameReportJson to `path`. Returns an empty string, or a message naming the file.
std::string writeFrameReport(const FrameSummary& s, const std::string& path);

}  // namespace tumble
