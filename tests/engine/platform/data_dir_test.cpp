/*
 * Checks how the data folder is chosen and how it is made ready for use. resolveDataDir picks a
 * path from the command line, TUMBLE_DATA_DIR, XDG_DATA_HOME and HOME, in that order, while
 * prepareDataDir creates the folder and checks that it can be written to. Both return a DataDir
 * that holds either a path or an error text, and the tests check that the error tells the user
 * what to change.
 */
#include "engine/platform/data_dir.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/platform_test_support.h"

namespace tumble {
namespace {

using test::ScopedEnv;
using test::TempDir;

struct ResolveCase {
    const char* name;
    const char* commandLine;
    // nullopt stands for a variable that is not set, and "" for one that is set but empty. The two
    // are kept apart because the resolver has to treat them alike.
    std::optional<std::string> tumbleDataDir, xdgDataHome, home;
    const char* expected;  // nullptr: no folder can be chosen
};

TEST(PlatformDataDir, PrecedenceAndFallbacks) {
    const ResolveCase cases[] = {
        {"command line beats all", "/cli", "/env", "/xdg", "/home/p", "/cli"},
        {"TUMBLE_DATA_DIR beats XDG", "", "/env", "/xdg", "/home/p", "/env"},
        {"XDG data home", "", std::nullopt, "/xdg", "/home/p", "/xdg/tumble"},
        {"XDG with trailing slash", "", std::nullopt, "/xdg/", "/home/p", "/xdg/tumble"},
        {"empty variables count as unset", "", "", "", "/home/p", "/home/p/.local/share/tumble"},
        {"relative XDG is ignored", "", std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/tumble"},
        {"HOME alone", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/tumble"},
        {"nothing set", "", std::nullopt, std::nullopt, std::nullopt, nullptr},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are set up for every case, so the environment of whoever runs the
        // tests cannot leak into the result. The guards last for one turn of the loop.
        ScopedEnv a("TUMBLE_DATA_DIR", c.tumbleDataDir), b("XDG_DATA_HOME", c.xdgDataHome), d("HOME", c.home);
        DataDir dir = resolveDataDir(c.commandLine);
        if (c.expected) {
            EXPECT_TRUE(dir.ok()) << dir.error;
            EXPECT_EQ(dir.path, c.expected);
        } else {
            EXPECT_FALSE(dir.ok());
            // With nothing to choose from, the message has to name a variable the user can set.
            EXPECT_NE(dir.error.find("TUMBLE_DATA_DIR"), std::string::npos) << dir.error;
        }
    }
}

TEST(PlatformDataDir, PrepareCreatesMissingParentsAndAcceptsAnExistingFolder) {
    TempDir tmp;
    std::string nested = tmp / "a/b/tumble";
    // The first round has to create `a`, `b` and `tumble`, and the second finds them in place.
    // Both must succeed with the same path.
    for (int round = 0; round < 2; ++round) {
        DataDir dir = prepareDataDir(nested);
        ASSERT_TRUE(dir.ok()) << dir.error;
        EXPECT_EQ(dir.path, nested);
        struct stat st {};
        ASSERT_EQ(::stat(nested.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
    // The write check cleans up after itself.
    EXPECT_TRUE(std::filesystem::is_empty(nested));
}

TEST(PlatformDataDir, UnusableFolderIsNamedWithWhatToDo) {
    TempDir tmp;
    std::string file = tmp / "plain-file";
    // A regular file where a folder is needed fails with ENOTDIR for any user, so these cases need
    // no special permissions.
    test::writeFile(file, "x");
    struct Case {
        std::string path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {file + "/sub", "Not a directory"},  // fails for root too
        {file, "Not a directory"},
    };
    // A user such as root may write regardless of the mode bits, and then the two locked cases
    // would not fail. They are added only where permissions count.
    if (!test::permissionsIgnored(tmp.path())) {
        std::string locked = tmp / "locked";
        // Mode 0500 allows listing and entering the folder but not creating anything in it.
        ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
        cases.push_back({locked, "Permission denied"});
        cases.push_back({locked + "/sub", "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DataDir dir = prepareDataDir(c.path);
        EXPECT_FALSE(dir.ok());
        EXPECT_TRUE(dir.path.empty());
        // The message quotes the path that was asked for, even where a parent of it is what stands
        // in the way.
        EXPECT_NE(dir.error.find("'" + c.path + "'"), std::string::npos) << dir.error;
        EXPECT_NE(dir.error.find(c.reason), std::string::npos) << dir.error;
        EXPECT_NE(dir.error.find("set TUMBLE_DATA_DIR or pass --data-dir"), std::string::npos) << dir.error;
    }
}

}  // namespace
}  // namespace tumble
