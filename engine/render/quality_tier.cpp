#include "engine/render/quality_tier.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/render/screen_target.h"

namespace tumble {

const char* qualityTierName(QualityTier tier) {
    switch (tier) {
        case QualityTier::High: return "high";
        case QualityTier::Low: return "low";
        case QualityTier::Lower: return "lower";
        case QualityTier::Lowest: return "lowest";
    }
    return "?";
}

std::optional<QualityMode> parseQualityMode(std::string_view text) {
    if (text == "auto") return QualityMode::Auto;
    if (text == "high") return QualityMode::High;
    if (text == "low") return QualityMode::Low;
    if (text == "lower") return QualityMode::Lower;
    if (text == "lowest") return QualityMode::Lowest;
    return std::nullopt;
}

QualitySettings qualitySettings(QualityTier tier) {
    if (tier == QualityTier::High) return {4, 4, 1.0f};
    // Three quarters of each side: 44 % fewer pixels, and at 540x960 text (drawn apart, at
    // full size) and edges are still crisp enough; half a side blurs the bases visibly.
    if (tier == QualityTier::Low) return {1, 2, 0.75f};
    // Three fifths: another 36 % fewer pixels, edges softer but the shapes still read; one
    // shadow tap, whose harder edge the upscale softens again.
    if (tier == QualityTier::Lower) return {1, 1, 0.6f};
    // Half: another 31 % fewer pixels, visibly blurred, for a device that cannot keep up
    // otherwise; smoothness matters more to a player than crisp edges. A bigger window gets
    // no more pixels than low draws at 540x960: at 1080x1920 a 405x720 scene instead of
    // 540x960, a little softer on a screen whose pixels are half as big. Surfaces are lit at
    // their vertices and left undithered: the upscale's blur hides both, and a pixel costs
    // a software rasteriser a fifth less.
    return {1, 1, 0.5f, 405 * 720, true, false};
}

float sceneScale(const QualitySettings& quality, int width, int height) {
    float scale = quality.renderScale;
    const double pixels = double(width) * double(height);
    if (quality.maxScenePixels > 0 && pixels * scale * scale > quality.maxScenePixels)
        scale = static_cast<float>(std::sqrt(quality.maxScenePixels / pixels));
    return std::clamp(scale, kMinSceneScale, 1.0f);
}

bool isSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe", "softpipe", "swiftshader",
                                                               "software rasterizer", "lavapipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

TierChoice chooseStartTier(QualityMode mode, std::string_view glRenderer, int width, int height) {
    switch (mode) {
        case QualityMode::High: return {QualityTier::High, "asked for with --quality high"};
        case QualityMode::Low: return {QualityTier::Low, "asked for with --quality low"};
        case QualityMode::Lower: return {QualityTier::Lower, "asked for with --quality lower"};
        case QualityMode::Lowest: return {QualityTier::Lowest, "asked for with --quality lowest"};
        case QualityMode::Auto: break;
    }
    if (isSoftwareRenderer(glRenderer)) {
        const std::string cpu = "auto: '" + std::string(glRenderer) + "' rasterises on the CPU";
        if (width <= 0 || height <= 0) return {QualityTier::Low, cpu};
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const std::string most = std::to_string(kSoftwareScenePixels) + " pixels it shades in a frame's budget";
        for (QualityTier tier : {QualityTier::Low, QualityTier::Lower, QualityTier::Lowest}) {
            const float scale = sceneScale(qualitySettings(tier), width, height);
            const int w = sceneExtent(width, scale), h = sceneExtent(height, scale);
            const std::string scene = std::to_string(w) + "x" + std::to_string(h);
            if (double(w) * h <= kSoftwareScenePixels)
                return {tier, cpu + "; in a " + window + " window " + qualityTierName(tier) + "'s " + scene +
                                  " scene is the largest within the " + most};
            if (tier == QualityTier::Lowest)
                return {tier, cpu + "; in a " + window + " window even lowest's " + scene + " scene is over the " +
                                  most};
        }
    }
    return {QualityTier::High, "auto: '" + std::string(glRenderer) + "' is a GPU"};
}

TierGovernor::TierGovernor(QualityTier start, Options options) : options_(options), tier_(start) {}

double TierGovernor::windowMedian() const {
    if (frames_.empty()) return 0;
    std::vector<double> s;
    s.reserve(frames_.size());
    for (const Frame& f : frames_) s.push_back(f.seconds);
    auto mid = s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2);
    std::nth_element(s.begin(), mid, s.end());
    return *mid;
}

std::optional<QualityTier> TierGovernor::addFrame(double now, double seconds) {
    if (tier_ == QualityTier::Lowest) return std::nullopt;  // the floor: nothing lower to go to
    if (!firstFrame_) firstFrame_ = now;
    if (now - *firstFrame_ < options_.settle) return std::nullopt;
    if (!judgingSince_) judgingSince_ = now - seconds;
    frames_.push_back({now, seconds});
    while (frames_.front().end < now - options_.window) frames_.pop_front();
    // Judge only once a whole window of frames has been seen.
    if (now - *judgingSince_ < options_.window) return std::nullopt;
    const double median = windowMedian();
    if (median <= options_.budget) return std::nullopt;
    steppedAt_ = median;
    tier_ = static_cast<QualityTier>(static_cast<int>(tier_) + 1);
    // The new tier is judged on its own frames, after its own settling (new targets, shaders).
    frames_.clear();
    firstFrame_.reset();
    judgingSince_.reset();
    return tier_;
}

}  // namespace tumble
