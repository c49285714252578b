/*
 * Damages a preferences store in several ways and checks that opening it moves the old files aside
 * unchanged, logs one error and starts a fresh store in their place. The kinds of damage sit in a
 * table that one test walks, with a new folder for each entry. Further tests cover the choice of a
 * free name for the moved files, and the paths where no store can be opened at all. Those last
 * cases return an error to the caller and log nothing, unlike damage, which is logged and
 * recovered from.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/move_aside.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform/prefs_test_support.h"

namespace tumble {
namespace {

using test::PrefsFolder;

// The bytes depend only on size and seed, so a failing run can be repeated and different seeds
// give different files to tell apart. The unsigned arithmetic wraps by definition, and each byte
// is taken from bits 16 to 23 of the state.
std::string garbage(size_t size, unsigned seed) {
    std::string out(size, '\0');
    for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    return out;
}

// Files in `folder` whose names start with `prefix`.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(entry.path().string());
    }
    // Directory iteration has no set order. After sorting, a moved database comes before its own
    // \"-wal\" companion, as a name sorts ahead of any longer name that begins with it, and the
    // checks on moved[0] and moved[1] rely on that.
    std::sort(out.begin(), out.end());
    return out;
}

// One way to spoil a store: make() prepares the files in an empty folder before the store under
// test is opened.
struct Damage {
    const char* name;
    std::function<void(PrefsFolder&)> make;
    const char* reason;  // part of the logged error line
};

const Damage kDamages[] = {
    {"garbage bytes with a stale WAL beside them",
     [](PrefsFolder& f) {
         test::writeFile(f.path(), garbage(4096, 1));
         test::writeFile(f.path() + "-wal", garbage(100, 2));
     },
     "not a database"},
    {"another program's database",
     [](PrefsFolder& f) { ASSERT_EQ(test::execSql(f.path(), "CREATE TABLE scores (x); INSERT INTO scores VALUES (1)"), ""); },
     "not a Tumble preferences store"},
    {"our table without its checks, holding a bad row",
     [](PrefsFolder& f) {
         // SQLite keeps text that cannot be converted even in an INTEGER column, so without the
         // checks 'lots' is accepted as the value of an 'int' row. The fault then shows only when
         // the row is read.
         ASSERT_EQ(test::execSql(f.path(),
                                 "PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                 "kind TEXT NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID; "
                                 "INSERT INTO prefs VALUES ('coins', 'int', 'lots', NULL)"),
                   "");
     },
     "unreadable value for key 'coins'"},
    {"a store whose rows are out of key order, which a save would duplicate",
     [](PrefsFolder& f) {
         test::writeFile(f.path(),
                         test::readFile(TUMBLE_SOURCE_DIR "/fuzz/corpus/preferences/rows_out_of_key_order.sqlite"));
     },
     "row not in PRIMARY KEY order"},
    {"a store with damaged pages",
     [](PrefsFolder& f) {
         {
             // The inner scope destroys the store before its file is read back and altered as
             // plain bytes.
             auto prefs = f.open();
             for (int i = 0; i < 400; ++i) prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
             ASSERT_TRUE(prefs->save());
         }
         std::string bytes = test::readFile(f.path());
         // 400 values of 200 characters are 80000 bytes, so the file should be well over 32768.
         // The overwritten range, bytes 8192 up to 24576, then lies wholly inside it and the file
         // keeps its length.
         ASSERT_GT(bytes.size(), 8 * 4096u);
         bytes.replace(2 * 4096, 4 * 4096, garbage(4 * 4096, 3));  // keep page 1, the header
         test::writeFile(f.path(), bytes);
     },
     ""},
};

TEST(PrefsCorrupt, DamagedStoreIsMovedAsideWholeAndAFreshOneStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        PrefsFolder folder;
        damage.make(folder);
        // A failed ASSERT inside make() returns from that lambda alone, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        // The bytes must be taken before the open below, which moves these files away.
        const std::string original = test::readFile(folder.path());
        const bool hadWal = test::exists(folder.path() + "-wal");
        const std::string originalWal = test::readFile(folder.path() + "-wal");
        // Only lines from the open below may count towards the single one expected.
        folder.log.clear();

        auto prefs = folder.open();
        ASSERT_TRUE(prefs);
        std::vector<std::string> moved = filesStartingWith(folder.folder(), "prefs.sqlite.corrupt-");
        ASSERT_EQ(moved.size(), hadWal ? 2u : 1u);
        EXPECT_TRUE(test::readFile(moved[0]) == original) << "the moved file keeps its bytes";
        if (hadWal) {
            EXPECT_EQ(moved[1], moved[0] + "-wal");
            EXPECT_TRUE(test::readFile(moved[1]) == originalWal);
        }

        ASSERT_EQ(folder.log.lines().size(), 1u);
        const auto& line = folder.log.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("'" + folder.path() + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("'" + moved[0] + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(damage.reason), std::string::npos) << line.text;

        // These two keys were written by entries of the damage table, so finding either would mean
        // old rows had leaked into the new store.
        EXPECT_FALSE(prefs->hasKey("coins"));
        EXPECT_FALSE(prefs->hasKey("key1"));
        prefs->setInt("fresh", 1);
        ASSERT_TRUE(prefs->save());
        prefs = folder.open();
        EXPECT_EQ(prefs->getInt("fresh", 0), 1);
        EXPECT_EQ(folder.log.lines().size(), 1u) << "the new store opens cleanly";
    }
}

TEST(PrefsCorrupt, SecondDamageGetsItsOwnName) {
    PrefsFolder folder;
    const std::string first = garbage(3000, 4), second = garbage(3000, 5);
    test::writeFile(folder.path(), first);
    // Opening moves the first garbage aside and leaves a new store at the same path, which is
    // closed here and then overwritten with the second garbage.
    folder.open().reset();
    test::writeFile(folder.path(), second);
    folder.open().reset();
    std::vector<std::string> moved = filesStartingWith(folder.folder(), "prefs.sqlite.corrupt-");
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {test::readFile(moved[0]), test::readFile(moved[1])};
    // Which of the two names holds which bytes is left open, so both lists are sorted before they
    // are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected) << "each moved file holds its own bytes";
}

TEST(PrefsMoveAside, NeverReplacesAFileAndTakesTheCompanionsAlong) {
    test::TempDir tmp;
    const std::string db = tmp / "prefs.sqlite";
    test::writeFile(db, "main");
    test::writeFile(db + "-journal", "journal");
    test::writeFile(db + "-shm", "shm");
    // Names already taken: the plain one, and "-1" through a companion alone.
    const std::string base = db + ".corrupt-20240102-030405";
    test::writeFile(base, "older");
    test::writeFile(base + "-1-wal", "older wal");

    std::string error;
    std::string moved = moveAside(db, "corrupt", "20240102-030405", &error);
    // The plain name is taken by a file and \"-1\" by its \"-wal\" alone, so \"-2\" is the first
    // name free for the database and all its companions.
    ASSERT_EQ(moved, base + "-2") << error;
    EXPECT_EQ(test::readFile(moved), "main");
    EXPECT_EQ(test::readFile(moved + "-journal"), "journal");
    EXPECT_EQ(test::readFile(moved + "-shm"), "shm");
    // There was no \"-wal\" beside the database, so none may appear beside the moved one.
    EXPECT_FALSE(test::exists(moved + "-wal"));
    EXPECT_FALSE(test::exists(db));
    EXPECT_FALSE(test::exists(db + "-journal"));
    EXPECT_EQ(test::readFile(base), "older");
    EXPECT_EQ(test::readFile(base + "-1-wal"), "older wal");
}

TEST(PrefsOpen, UnusableFolderOrFileGivesAnErrorNamingIt) {
    test::TempDir tmp;
    const std::string file = tmp / "plain-file";
    test::writeFile(file, "x");
    struct Case {
        std::string store;
        std::string named;  // what the error must name
    };
    std::vector<Case> cases = {
        {file + "/sub/prefs.sqlite", file + "/sub"},  // fails for root too
        {tmp / "missing/prefs.sqlite", tmp / "missing"},
    };
    // Where permissions are not enforced, a folder with mode 0500 would still accept new files and
    // the open would succeed, so this case is added only where the mode counts.
    if (!test::permissionsIgnored(tmp.path())) {
        const std::string locked = tmp / "locked";
        ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
        cases.push_back({locked + "/prefs.sqlite", locked});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        RecordingLog log;
        std::string error;
        EXPECT_EQ(SqlitePreferences::open(c.store, log, &error), nullptr);
        EXPECT_NE(error.find("'" + c.named + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("TUMBLE_DATA_DIR"), std::string::npos) << error;
        // The failure is reported through the error string alone, so the caller decides how to
        // show it.
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace tumble
