// The pieces the stage tools are made of: release moments, the placement space and writing a
// solution back into a stage file.
#include <gtest/gtest.h>

#include "game/stagefile/stage_parse.h"
#include "game/stageproof/placement_space.h"
#include "game/stageproof/release_moments.h"
#include "game/stageproof/solution_writer.h"

namespace tumble {
namespace {

StageDef parse(const std::string& platforms, bool reverse = false) {
    std::string text = std::string("{\"reverse\": ") + (reverse ? "true" : "false") +
                       ", \"start\": {\"position\": [0, 4]}, \"goal\": {\"position\": [0, -2]}, \"platforms\": [" +
                       platforms + "]}";
    StageFileResult r = parseStageFile("t", text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? *r.def : StageDef{};
}

TEST(ReleaseMoments, CoverFourSecondsOrTheLongestCycleOfTheMovingParts) {
    struct Case {
        const char* platforms;
        double cycle;
        size_t moments;
    } cases[] = {
        {"", 0, 41},
        {R"({"kind": "autoMove", "position": [0, 0], "moveSpeed": 0.5})", 2, 41},
        {R"({"kind": "autoMove", "position": [0, 0], "moveSpeed": 1.5})", 6, 61},
        // Standing still: the legs run but nothing moves.
        {R"({"kind": "autoMove", "position": [0, 0], "moveSpeed": 3, "moveDistance": 0})", 0, 41},
        // A bar looks the same after half a turn, whichever way it turns.
        {R"({"kind": "spinner", "position": [0, 0], "rotateSpd": -10})", 18, 181},
        {R"({"kind": "autoMove", "autoMoveType": "Rotate", "position": [0, 0], "rotateSpeed": 0})", 0, 41},
        {R"({"kind": "autoMove", "autoMoveType": "Rotate", "position": [0, 0], "rotateSpeed": 40},
            {"kind": "autoMove", "position": [1, 0], "moveSpeed": 1.2})", 4.8, 49},
    };
    for (const Case& c : cases) {
        StageDef def = parse(c.platforms);
        EXPECT_NEAR(motionCycle(def), c.cycle, 1e-5) << c.platforms;
        std::vector<double> m = releaseMoments(def);
        ASSERT_EQ(m.size(), c.moments) << c.platforms;
        EXPECT_EQ(m.front(), 0);
        EXPECT_NEAR(m[1], 0.1, 1e-12);
        EXPECT_GE(m.back() + 1e-4, std::max(4.0, c.cycle)) << c.platforms;
    }
}

TEST(PlacementSpace, AxesFollowEachBasesLocksAndLimitsAndAMirroredStageNarrowsX) {
    const std::string bases = R"(
        {"kind": "base", "name": "v", "movableType": "MoveVertical", "position": [1, 0], "limitY": [-1, 2]},
        {"kind": "base", "name": "h", "movableType": "MoveHorizontal", "position": [0, 1], "limitX": [-2, 1]},
        {"kind": "base", "name": "m", "movableType": "Move", "position": [0, 2]},
        {"kind": "base", "name": "r", "movableType": "Rotate", "position": [0, 3], "rotation": 20},
        {"kind": "base", "name": "n", "movableType": "None", "position": [0, 4]},
        {"kind": "fixed", "position": [0, -1]})";
    StageDef def = parse(bases);
    std::vector<PlacementAxis> axes = placementAxes(def);
    std::vector<std::string> names;
    for (const PlacementAxis& a : axes) names.push_back(axisName(def, a));
    EXPECT_EQ(names, (std::vector<std::string>{"v y", "h x", "m x", "m y", "r angle"}));
    EXPECT_EQ(axes[1].lo, -2);
    EXPECT_EQ(axes[1].hi, 1);
    EXPECT_TRUE(axes[4].wraps());

    // Mirrored, a base shown at -x is clamped to the world limits: its file x ranges over
    // their mirror image, all of it and no more (a base there could reach world x -2).
    std::vector<PlacementAxis> mirrored = placementAxes(parse(bases, true));
    EXPECT_EQ(mirrored[1].lo, -1);
    EXPECT_EQ(mirrored[1].hi, 2);

    // The middle of every range, rounded as a file stores it; locked coordinates untouched.
    std::vector<SolutionStep> steps = placementSteps(def, axes, {0.5, 0.5, 0.5, 1.0 / 3, 0.3});
    EXPECT_EQ(solutionJson(steps),
              R"([{"platform": "v", "position": [1, 0.5]}, {"platform": "h", "position": [-0.5, 1]}, )"
              R"({"platform": "m", "position": [0, 0]}, {"platform": "r", "angle": -36}])");
    // What the solver writes must load.
    std::string error;
    std::string text = withSolution(R"({"start": {"position": [0, 4]}, "goal": {"position": [0, -2]}, "platforms": [)" +
                                        bases + "]}",
                                    solutionJson(steps), &error);
    StageFileResult reparsed = parseStageFile("t", text);
    ASSERT_TRUE(reparsed.ok()) << reparsed.error;
    EXPECT_EQ(reparsed.def->solution.size(), 4u);
    // And on the mirrored stage, from the far end of its x range (world x -2).
    const std::string mirroredSteps = solutionJson(placementSteps(parse(bases, true), mirrored, {0, 1, 0, 0, 0}));
    EXPECT_NE(mirroredSteps.find(R"("h", "position": [2, 1])"), std::string::npos) << mirroredSteps;
    text = withSolution(R"({"reverse": true, "start": {"position": [0, 4]}, "goal": {"position": [0, -2]}, "platforms": [)" +
                            bases + "]}",
                        mirroredSteps, &error);
    reparsed = parseStageFile("t", text);
    EXPECT_TRUE(reparsed.ok()) << reparsed.error;
}

TEST(SolutionWriter, ReplacesOrAddsOnlyTheTopLevelSolution) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"a\": \"solution\", \"solution\": [{\"x\": [1]}],\n  \"b\": 2}",
         "{\"a\": \"solution\", \"solution\": [NEW],\n  \"b\": 2}"},
        {"{\n  \"p\": [{\"solution\": 1}]\n}\n", "{\n  \"p\": [{\"solution\": 1}],\n  \"solution\": [NEW]\n}\n"},
        {"{}", "{\n  \"solution\": [NEW]\n}"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(withSolution(c.text, "[NEW]", &error), c.expected) << c.text;
        EXPECT_EQ(error, "");
    }
    std::string error;
    EXPECT_EQ(withSolution("[1, 2]", "[NEW]", &error), "");
    EXPECT_NE(error, "");
    EXPECT_EQ(withSolution("{\"a\": [1, 2", "[NEW]", &error), "");
}

}  // namespace
}  // namespace tumble
