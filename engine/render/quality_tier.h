#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tumble {

/// How much the renderer spends on a frame: `High` draws with 4x MSAA and soft shadows,
/// `Low` with one sample, a two-tap shadow filter and the scene at three quarters of the
/// window's size, for devices that cannot afford more; `Lower` with one shadow tap and the
/// scene at three fifths of the window's size, for devices where even `Low` runs over the
/// budget; `Lowest` as `Lower` with the scene at half the window's size, and no bigger than
/// a 540x960 window's `Low` scene in a bigger window, the last resort.
/// In order from the dearest: a step down goes to the next one.
enum class QualityTier { High, Low, Lower, Lowest };
/// What the command line asks for: a fixed tier, or `Auto`, which starts from the GL driver
/// and steps down a tier at a time when frames run over the budget.
enum class QualityMode { Auto, High, Low, Lower, Lowest };

/// "high", "low", "lower" or "lowest".
const char* qualityTierName(QualityTier tier);
/// "high", "low", "lower", "lowest" or "auto"; nullopt for anything else.
std::optional<QualityMode> parseQualityMode(std::string_view text);

/// What a tier draws with.
struct QualitySettings {
    int samples = 4;          ///< per pixel of the screen target
    int shadowTaps = 4;  ///< filtered shadow-map taps per pixel: 4 (soft), 2 or 1
    /// The 3D scene's share of the window's width and height, drawn off screen and upscaled
    /// into it; the interface is drawn over it at the window's own size either way.
    float renderScale = 1.0f;
    /// 0: none; else the most pixels the scene may have: a bigger window draws it at a
    /// smaller share of its sides than renderScale (see sceneScale).
    int maxScenePixels = 0;
    /// Surfaces lit at their vertices instead of at every pixel (the same on flat faces).
    bool vertexLighting = false;
    /// A half-step of noise on every pixel against banding in smooth gradients.
    bool dither = true;
};
QualitySettings qualitySettings(QualityTier tier);

/// Below a third of a side the picture is mush, however big the window.
inline constexpr float kMinSceneScale = 1.0f / 3.0f;
/// The scene's share of each side of a `width` x `height` window: the tier's renderScale, or
/// less where the scene would hold more than its maxScenePixels; never below kMinSceneScale.
float sceneScale(const QualitySettings& quality, int width, int height);

/// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe and
/// softpipe, SwiftShader, and the like), where every sample and texture tap costs CPU time.
bool isSoftwareRenderer(std::string_view glRenderer);

/// The tier a run starts in and why, as the log tells it.
struct TierChoice {
    QualityTier tier = QualityTier::High;
    std::string reason;
};
/// The most scene pixels a software rasteriser on two cores shades within a frame's budget
/// (at 540x960 lowest's 270x480 scene costs it about 12 ms, lower's 324x576 about 17).
inline constexpr int kSoftwareScenePixels = 150'000;
/// A fixed mode gives its tier; Auto gives High on a GPU. On a software rasteriser it gives
/// the dearest of Low, Lower and Lowest whose scene in a `width` x `height` window holds at
/// most kSoftwareScenePixels, else Lowest; Low when the size is not known (0): auto steps
/// down from there.
TierChoice chooseStartTier(QualityMode mode, std::string_view glRenderer, int width = 0, int height = 0);

/// Auto's watch over the frame times: once the median frame of the last `window` seconds is
/// over the budget, it steps down a tier, and it never steps back up, so the picture does not
/// flip between tiers while the cost hovers around the budget. Frames of the first `settle`
/// seconds (loading, shader compilation) are not judged, nor a window that holds less than
/// `window` seconds of frames. After a step it judges a whole fresh window of the new tier's
/// frames (the first `settle` seconds of them again left out) before it may step once more;
/// `Lowest` is the floor.
class TierGovernor {
public:
    struct Options {
        double budget = 1.0 / 60.0;  ///< seconds a frame may take
        double window = 2.0;         ///< seconds of frames whose median is judged
        double settle = 1.0;         ///< seconds after the first frame not judged
    };

    TierGovernor(QualityTier start, Options options);
    explicit TierGovernor(QualityTier start) : TierGovernor(start, Options{}) {}

    /// One frame that ended at `now` (seconds on any steady clock) and took `seconds`.
    /// Returns the new tier when this frame makes it step down.
    std::optional<QualityTier> addFrame(double now, double seconds);
    QualityTier tier() const { return tier_; }
    /// The median of the frames in the window (0 with none).
    double windowMedian() const;
    /// The median that made it step down (0 while it has not).
    double steppedAtMedian() const { return steppedAt_; }

private:
    struct Frame {
        double end, seconds;
    };
    Options options_;
    QualityTier tier_;
    std::optional<double> firstFrame_;
    std::optional<double> judgingSince_;  // when the first judged frame began
    std::deque<Frame> frames_;
    double steppedAt_ = 0;
};

}  // namespace tumble
