// A mirrored cannon stage is played as the mirror image of its file: the fixture is a
// shipped cannon stage with "reverse" set, and the file's own solution, mirrored with the
// stage, must clear it at release moments across the spinner's turn, while the untouched
// stage still fails. A cannon that kept the file's aim fired the character away from the
// mirrored goal and cleared at none of them.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "game/stagefile/stage_catalog.h"
#include "game/stageproof/stage_trials.h"

namespace tumble {
namespace {

TEST(MirroredStage, ACannonStageClearsWithItsFilesSolutionMirroredAndFailsUntouched) {
    RecordingLog log;
    const StageCatalog catalog =
        loadStageCatalog(TUMBLE_SOURCE_DIR "/tests/game/stage/fixtures", {"mirrored_cannon"}, log);
    ASSERT_EQ(catalog.loaded.size(), 1u) << (catalog.failed.empty() ? "" : catalog.failed[0].error);
    ASSERT_TRUE(catalog.defs[0].reverse);

    std::vector<StageTrial> trials;
    for (double delay : {0.0, 0.9, 1.7, 2.6, 3.8}) {
        trials.push_back({0, catalog.defs[0].solution, delay});
        trials.push_back({0, std::nullopt, delay});
    }
    const std::vector<StageTrialResult> results = playTrials(catalog, trials, 4);
    ASSERT_EQ(results.size(), trials.size());
    for (size_t i = 0; i < trials.size(); ++i) {
        SCOPED_TRACE((trials[i].placement ? "solved at " : "untouched at ") + std::to_string(trials[i].delay) + " s");
        EXPECT_EQ(results[i].problem, "");
        EXPECT_EQ(results[i].cleared(), trials[i].placement.has_value())
            << outcomeName(results[i].attempt.outcome) << ", pelvis at x " << results[i].pelvis.x;
    }
}

}  // namespace
}  // namespace tumble
