// The renderer's quality tiers: where a run starts, and auto's steps down when frames run
// over the budget.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/quality_tier.h"
#include "engine/render/screen_target.h"

namespace tumble {
namespace {

TEST(QualityTier, StartsFromTheModeOrWhatTheDriverIs) {
    struct Case {
        QualityMode mode;
        const char* renderer;
        QualityTier tier;
    };
    const Case cases[] = {
        {QualityMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", QualityTier::Low},
        {QualityMode::Auto, "softpipe", QualityTier::Low},
        {QualityMode::Auto, "Google SwiftShader", QualityTier::Low},
        {QualityMode::Auto, "Mali-G78 MC20", QualityTier::High},
        {QualityMode::Auto, "Adreno (TM) 650", QualityTier::High},
        {QualityMode::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", QualityTier::High},
        {QualityMode::High, "llvmpipe (LLVM 15.0.6, 256 bits)", QualityTier::High},
        {QualityMode::Low, "Adreno (TM) 650", QualityTier::Low},
        {QualityMode::Lower, "Adreno (TM) 650", QualityTier::Lower},
        {QualityMode::Lowest, "Adreno (TM) 650", QualityTier::Lowest},
    };
    for (const Case& c : cases) {
        TierChoice choice = chooseStartTier(c.mode, c.renderer);
        EXPECT_EQ(choice.tier, c.tier) << c.renderer;
        EXPECT_FALSE(choice.reason.empty()) << c.renderer;
    }
    // With the window's size, a software rasteriser starts where the scene fits what it shades
    // in a frame; a GPU and a fixed mode do not care.
    struct Sized {
        QualityMode mode;
        const char* renderer;
        int width, height;
        QualityTier tier;
        const char* says;
    };
    const Sized sized[] = {
        {QualityMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", 360, 640, QualityTier::Low, "270x480"},
        {QualityMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", 480, 854, QualityTier::Lower, "288x512"},
        {QualityMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", 540, 960, QualityTier::Lowest, "270x480"},
        {QualityMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", 1080, 1920, QualityTier::Lowest, "even lowest's 405x720"},
        {QualityMode::Auto, "Mali-G78 MC20", 1080, 1920, QualityTier::High, "GPU"},
        {QualityMode::Low, "llvmpipe (LLVM 15.0.6, 256 bits)", 1080, 1920, QualityTier::Low, "--quality low"},
    };
    for (const Sized& c : sized) {
        TierChoice choice = chooseStartTier(c.mode, c.renderer, c.width, c.height);
        EXPECT_EQ(choice.tier, c.tier) << c.width << "x" << c.height << " on " << c.renderer;
        EXPECT_NE(choice.reason.find(c.says), std::string::npos) << choice.reason;
    }
    EXPECT_EQ(parseQualityMode("auto"), QualityMode::Auto);
    EXPECT_EQ(parseQualityMode("lower"), QualityMode::Lower);
    EXPECT_EQ(parseQualityMode("lowest"), QualityMode::Lowest);
    EXPECT_EQ(parseQualityMode("LOW"), std::nullopt);
    EXPECT_STREQ(qualityTierName(QualityTier::Lower), "lower");
    EXPECT_STREQ(qualityTierName(QualityTier::Lowest), "lowest");
    EXPECT_EQ(qualitySettings(QualityTier::High).samples, 4);
    EXPECT_EQ(qualitySettings(QualityTier::Low).samples, 1);
    EXPECT_EQ(qualitySettings(QualityTier::High).renderScale, 1.0f);
    EXPECT_LT(qualitySettings(QualityTier::Low).renderScale, 1.0f);
    // Each step down draws fewer pixels, with never more samples or shadow taps.
    EXPECT_LT(qualitySettings(QualityTier::Lower).renderScale, qualitySettings(QualityTier::Low).renderScale);
    EXPECT_LT(qualitySettings(QualityTier::Lowest).renderScale, qualitySettings(QualityTier::Lower).renderScale);
    EXPECT_GE(qualitySettings(QualityTier::Lowest).renderScale, 0.5f) << "the screen target's smallest scale";
    EXPECT_EQ(qualitySettings(QualityTier::Lowest).samples, 1);
    EXPECT_EQ(qualitySettings(QualityTier::High).shadowTaps, 4);
    EXPECT_EQ(qualitySettings(QualityTier::Low).shadowTaps, 2);
    EXPECT_EQ(qualitySettings(QualityTier::Lower).shadowTaps, 1);
    EXPECT_EQ(qualitySettings(QualityTier::Lowest).shadowTaps, 1);
}

TEST(SceneExtent, ScalesASideHeldBetweenHalfAndWholeAndNeverBelowOnePixel) {
    struct Case {
        int pixels;
        float scale;
        int extent;
    };
    const Case cases[] = {
        {540, 0.75f, 405}, {960, 0.75f, 720}, {1080, 1.0f, 1080}, {1080, 1.5f, 1080},
        {1080, 0.25f, 360}, {1081, 0.5f, 541}, {1, 0.5f, 1},       {1080, 0.0f, 360},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneExtent(c.pixels, c.scale), c.extent) << c.pixels << " at " << c.scale;
}

TEST(SceneScale, TheLowestTierHoldsABigWindowsSceneToLowsPixelsAt540x960DownToAThirdOfASide) {
    struct Case {
        QualityTier tier;
        int width, height;
        int sceneWidth, sceneHeight;
    };
    const Case cases[] = {
        {QualityTier::High, 2160, 3840, 2160, 3840},  {QualityTier::Low, 1080, 1920, 810, 1440},
        {QualityTier::Lowest, 540, 960, 270, 480},    {QualityTier::Lowest, 810, 1440, 405, 720},
        {QualityTier::Lowest, 1080, 1920, 405, 720},  {QualityTier::Lowest, 1920, 1080, 720, 405},
        {QualityTier::Lowest, 2160, 3840, 720, 1280},  // a third of each side, not the pixel cap
    };
    for (const Case& c : cases) {
        const float scale = sceneScale(qualitySettings(c.tier), c.width, c.height);
        EXPECT_EQ(sceneExtent(c.width, scale), c.sceneWidth) << qualityTierName(c.tier) << " at " << c.width;
        EXPECT_EQ(sceneExtent(c.height, scale), c.sceneHeight) << qualityTierName(c.tier) << " at " << c.width;
    }
}

/// Frames of `ms` milliseconds each for `seconds`, from `start`; returns every step the
/// governor took and the time after the last frame.
struct Stretch {
    std::vector<double> steps;  // when it stepped down
    double end;
};
Stretch play(TierGovernor& g, double start, double seconds, double ms) {
    Stretch r{{}, start};
    for (double t = start; t < start + seconds; t += ms / 1000) {
        if (g.addFrame(t + ms / 1000, ms / 1000)) r.steps.push_back(t);
        r.end = t + ms / 1000;
    }
    return r;
}

TEST(QualityTier, AutoStepsDownOnceAfterTwoSlowSecondsAndNeverBack) {
    TierGovernor g(QualityTier::High);  // 16.7 ms budget, 2 s window, 1 s settle
    // Slow frames while loading are not judged, nor are fast ones.
    Stretch loading = play(g, 0, 1, 80);
    Stretch fast = play(g, loading.end, 5, 12);
    EXPECT_TRUE(loading.steps.empty());
    EXPECT_TRUE(fast.steps.empty());
    // A hitch of half a second (a stage being built) leaves the median fast.
    Stretch hitch = play(g, fast.end, 0.5, 60);
    Stretch after = play(g, hitch.end, 2, 12);
    EXPECT_TRUE(hitch.steps.empty() && after.steps.empty());
    EXPECT_EQ(g.tier(), QualityTier::High);

    // Steadily over the budget: one step, once the slow frames fill most of the window.
    Stretch slow = play(g, after.end, 4, 25);
    ASSERT_EQ(slow.steps.size(), 1u);
    EXPECT_GT(slow.steps[0] - after.end, 0.9);
    EXPECT_LT(slow.steps[0] - after.end, 2.1);
    EXPECT_EQ(g.tier(), QualityTier::Low);
    EXPECT_GT(g.steppedAtMedian(), 1.0 / 60);
    // Fast again: it stays where it is, however long.
    EXPECT_TRUE(play(g, slow.end, 8, 5).steps.empty());
    EXPECT_EQ(g.tier(), QualityTier::Low);
}

TEST(QualityTier, StillSlowAfterAStepItStepsAgainOnEachNewTiersOwnFramesDownToTheFloor) {
    TierGovernor g(QualityTier::High);
    Stretch first = play(g, 0, 3.5, 30);
    ASSERT_EQ(first.steps.size(), 1u);
    ASSERT_EQ(g.tier(), QualityTier::Low);
    // The slow frames before the step are forgotten: the low tier settles and fills a whole
    // window of its own before it is judged, so no second step comes sooner than that.
    Stretch second = play(g, first.end, 9, 30);
    ASSERT_EQ(second.steps.size(), 2u);
    EXPECT_GT(second.steps[0] - first.steps[0], 2.9);
    EXPECT_GT(second.steps[1] - second.steps[0], 2.9);
    EXPECT_EQ(g.tier(), QualityTier::Lowest);
    // The floor: nothing slower moves it, nothing faster brings it back.
    EXPECT_TRUE(play(g, second.end, 6, 100).steps.empty());
    EXPECT_TRUE(play(g, second.end + 6, 6, 5).steps.empty());
    EXPECT_EQ(g.tier(), QualityTier::Lowest);
}

TEST(QualityTier, JustOverTheBudgetStepsDownAndTheLowestTierNeverMoves) {
    TierGovernor over(QualityTier::High);
    EXPECT_EQ(play(over, 0, 4, 17.5).steps.size(), 1u);
    TierGovernor under(QualityTier::High);
    EXPECT_TRUE(play(under, 0, 6, 16).steps.empty());
    TierGovernor low(QualityTier::Low);  // where a software rasteriser starts
    EXPECT_EQ(play(low, 0, 5, 17.5).steps.size(), 1u);
    EXPECT_EQ(low.tier(), QualityTier::Lower);
    TierGovernor lower(QualityTier::Lower);
    EXPECT_EQ(play(lower, 0, 5, 17.5).steps.size(), 1u);
    EXPECT_EQ(lower.tier(), QualityTier::Lowest);
    TierGovernor lowest(QualityTier::Lowest);
    EXPECT_TRUE(play(lowest, 0, 6, 100).steps.empty());
}

}  // namespace
}  // namespace tumble
