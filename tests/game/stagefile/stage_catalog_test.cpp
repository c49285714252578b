/*
 * Writes stage files into a temporary folder and checks how a list of stage names is turned into a
 * catalog of definitions and templates. Names whose file is absent or refused are sorted into
 * separate lists and logged, while the rest still load. The last test changes the process
 * environment to steer the folder search and puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "game/stagefile/stage_catalog.h"
#include "tests/game/stagefile/stage_fixtures.h"

namespace tumble {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps test processes running at the same time out of each
// other's files.
struct StageCatalogTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tumble_catalog_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir / "stages"); }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "stages" / (name + ".json")) << text; }
};

TEST_F(StageCatalogTest, LoadsTheGoodFilesInOrderAndReportsTheRest) {
    write("stage_b", test::kMirroredCannonStageFile);
    write("stage_a", test::kFullStageFile);
    write("stage_bad", R"({"start": {"position": [0, 4]}, "goal": {"position": [0, -2]}, "platforms": [{"kind": "ramp"}]})");
    RecordingLog log;
    StageCatalog cat = loadStageCatalog((dir / "stages").string(), {"stage_a", "stage_missing", "stage_bad", "stage_b"}, log);

    // The order follows the list of names passed in, with the two unusable ones closed up, so
    // stage_b has index 1 and not 3.
    EXPECT_EQ(cat.loaded, (std::vector<std::string>{"stage_a", "stage_b"}));
    ASSERT_EQ(cat.templates.size(), 2u);
    EXPECT_EQ(cat.templates[1]->name(), "stage_b");
    ASSERT_EQ(cat.defs.size(), 2u);
    EXPECT_EQ(cat.defs[0].solution.size(), 4u) << "the definitions keep their solutions";
    EXPECT_EQ(cat.indexOf("stage_b"), 1);
    EXPECT_EQ(cat.indexOf("stage_bad"), -1);
    EXPECT_EQ(cat.missing, std::vector<std::string>{"stage_missing"});
    ASSERT_EQ(cat.failed.size(), 1u);
    EXPECT_EQ(cat.failed[0].name, "stage_bad");
    const std::string why = "stage 'stage_bad': /platforms/0/kind: unknown value \"ramp\"";
    // rfind with position 0 can match only at the start, so this is a prefix test; the list of
    // allowed kinds that follows is left open.
    EXPECT_EQ(cat.failed[0].error.rfind(why, 0), 0u) << cat.failed[0].error;
    EXPECT_TRUE(log.contains(why, LogLevel::Error));
    // A refused file still counts as present; only stage_missing lacks a file.
    EXPECT_TRUE(log.contains("stages: 3 of 4 present"));
}

TEST_F(StageCatalogTest, AMissingFolderLoadsNothingAndSaysSo) {
    RecordingLog log;
    StageCatalog cat = loadStageCatalog((dir / "nowhere").string(), {"a", "b"}, log);
    EXPECT_TRUE(cat.templates.empty());
    EXPECT_EQ(cat.missing.size(), 2u);
    EXPECT_TRUE(log.contains("not found", LogLevel::Error));
    EXPECT_TRUE(log.contains("stages: 0 of 2 present"));
}

TEST_F(StageCatalogTest, TheStageFolderIsFoundAmongTheAssets) {
    const char* old = std::getenv("TUMBLE_ASSETS");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("TUMBLE_ASSETS", dir.c_str(), 1);
    EXPECT_EQ(findStagesDir(), (dir / "stages").lexically_normal().string());
    fs::remove_all(dir / "stages");
    std::string error;
    // Without the override's folder the search goes on; the message lists where it looked.
    const std::string found = findStagesDir(&error);
    // A stages folder may be found elsewhere on the machine, so the message is checked only when
    // the search came back empty.
    if (found.empty()) {
        EXPECT_NE(error.find((dir / "stages").string()), std::string::npos) << error;
    }
    if (old) ::setenv("TUMBLE_ASSETS", saved.c_str(), 1);
    else ::unsetenv("TUMBLE_ASSETS");
}

}  // namespace
}  // namespace tumble
