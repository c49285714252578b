/*
 * Tests what the preference stores promise about reading, deleting, saving and failing.
 * checkContract runs one script of writes and reads against both a memory store and an SQLite
 * store, and a callback decides whether the reads come from the same object or from one freshly
 * opened on the file. The other SQLite tests open stores repeatedly on one file to show which
 * changes reach it, whose value wins, and what a failed save leaves behind. The last test covers
 * the memory store's save counter and unsaved flag.
 */
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/memory_preferences.h"
#include "engine/platform/sqlite_preferences.h"
#include "tests/engine/platform/prefs_test_support.h"

namespace tumble {
namespace {

using test::PrefsFolder;

// Keys that would break string-built SQL, and values at the edges of what is stored.
const std::string kAwkwardKey = "it's \"x\"; DROP TABLE prefs; --";
// The explicit length keeps the bytes from the NUL onwards; built from the literal alone, the
// string would end after "a".
const std::string kNulString("a\0b", 3);

// The reading rules both stores share; `reopen` is called between writing and reading so
// the SQLite store is read back from its file.
void checkContract(Preferences& prefs, const std::function<Preferences&()>& reopen) {
    prefs.setInt("coins", 120);
    prefs.setInt("min", INT_MIN);
    prefs.setInt("max", INT_MAX);
    prefs.setString("name", "ユキ");
    prefs.setString("empty", "");
    prefs.setString("nul", kNulString);
    prefs.setInt(kAwkwardKey, 7);
    // The key goes from text to int and back to text, so a store that left the old int in place
    // would fail the getInt check at the end.
    prefs.setString("was int", "now text");
    prefs.setInt("was int", 1);  // the later kind wins
    prefs.setString("was int", "now text");
    prefs.setInt("gone", 5);
    prefs.deleteKey("gone");
    prefs.deleteKey("never there");
    EXPECT_EQ(prefs.getInt("coins", 0), 120) << "a set is visible before save";
    ASSERT_TRUE(prefs.save());

    // In the SQLite run this call destroys the store that prefs refers to, so everything below
    // must go through p.
    Preferences& p = reopen();
    EXPECT_EQ(p.getInt("coins", 0), 120);
    EXPECT_EQ(p.getInt("min", 0), INT_MIN);
    EXPECT_EQ(p.getInt("max", 0), INT_MAX);
    EXPECT_EQ(p.getString("name", ""), "ユキ");
    EXPECT_EQ(p.getString("empty", "default"), "");
    EXPECT_TRUE(p.hasKey("empty"));
    EXPECT_EQ(p.getString("nul", ""), kNulString);
    EXPECT_EQ(p.getInt(kAwkwardKey, 0), 7);
    EXPECT_EQ(p.getString("was int", ""), "now text");
    // Missing keys and the other kind read as the caller's default.
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_FALSE(p.hasKey("never there"));
    EXPECT_EQ(p.getInt("gone", -3), -3);
    EXPECT_EQ(p.getString("never there", "dflt"), "dflt");
    EXPECT_EQ(p.getInt("name", 42), 42);
    EXPECT_EQ(p.getString("coins", "dflt"), "dflt");
    EXPECT_EQ(p.getInt("was int", 9), 9);
}

TEST(PrefsContract, MemoryStore) {
    MemoryPreferences prefs;
    checkContract(prefs, [&]() -> Preferences& { return prefs; });
}

TEST(PrefsContract, SqliteStoreAcrossReopen) {
    PrefsFolder folder;
    auto prefs = folder.open();
    ASSERT_TRUE(prefs);
    checkContract(*prefs, [&]() -> Preferences& {
        // The new store is opened before the assignment destroys the old one, so for a moment both
        // have the file open.
        prefs = folder.open();
        return *prefs;
    });
    EXPECT_TRUE(folder.log.lines().empty());
    EXPECT_EQ(test::integrityCheck(folder.path()), "ok");
}

TEST(PrefsStore, UnsavedChangesNeverReachTheFile) {
    PrefsFolder folder;
    {
        // The scope ends with three changes pending, so destroying the store must drop them rather
        // than flush them.
        auto prefs = folder.open();
        prefs->setInt("kept", 1);
        prefs->setInt("deleted later", 2);
        ASSERT_TRUE(prefs->save());
        prefs->setInt("kept", 100);
        prefs->setInt("unsaved", 3);
        prefs->deleteKey("deleted later");
    }
    auto prefs = folder.open();
    EXPECT_EQ(prefs->getInt("kept", 0), 1);
    EXPECT_FALSE(prefs->hasKey("unsaved"));
    EXPECT_EQ(prefs->getInt("deleted later", 0), 2);
}

TEST(PrefsStore, SaveWritesOnlyTheKeysThisStoreChanged) {
    PrefsFolder folder;
    {
        auto setup = folder.open();
        setup->setInt("shared", 1);
        setup->setInt("other's", 1);
        ASSERT_TRUE(setup->save());
    }
    // Both stores open before either saves, so each starts from shared = 1 and other's = 1.
    auto a = folder.open();
    auto b = folder.open();
    b->setInt("other's", 2);
    b->setInt("shared", 2);
    ASSERT_TRUE(b->save());
    a->setInt("mine", 3);
    a->setInt("shared", 3);  // a's save comes later, so its value wins
    ASSERT_TRUE(a->save());

    auto reread = folder.open();
    EXPECT_EQ(reread->getInt("other's", 0), 2) << "a must not write back the value it read at open";
    EXPECT_EQ(reread->getInt("shared", 0), 3);
    EXPECT_EQ(reread->getInt("mine", 0), 3);
    // A save with nothing changed writes nothing either.
    b->setInt("shared", 4);
    ASSERT_TRUE(b->save());
    // The last value a set for shared was 3 and it has nothing pending; writing that again would
    // undo the 4 b has just saved.
    ASSERT_TRUE(a->save());
    EXPECT_EQ(folder.open()->getInt("shared", 0), 4);
}

TEST(PrefsStore, FailedSaveIsLoggedAndKeepsTheChangesForTheNextSave) {
    PrefsFolder folder;
    auto prefs = folder.open();
    prefs->setInt("level", 4);
    // The table is dropped through a second connection, so the open store finds out when it tries
    // to save.
    ASSERT_EQ(test::execSql(folder.path(), "DROP TABLE prefs"), "");
    EXPECT_FALSE(prefs->save());
    EXPECT_TRUE(folder.log.contains("cannot save preferences to '" + folder.path() + "'", LogLevel::Error));
    EXPECT_EQ(prefs->getInt("level", 0), 4);

    // The new table is empty, so level can come back only from the change the store kept after its
    // failed save.
    ASSERT_EQ(test::execSql(folder.path(),
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                            "int_value INTEGER, text_value TEXT) WITHOUT ROWID"),
              "");
    EXPECT_TRUE(prefs->save());
    prefs.reset();
    EXPECT_EQ(folder.open()->getInt("level", 0), 4);
}

TEST(PrefsMemory, CountsSavesAndTracksUnsavedChanges) {
    MemoryPreferences prefs;
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    prefs.setInt("best", 10);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(prefs.saveCount(), 1);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    prefs.deleteKey("best");
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    prefs.save();
    prefs.save();
    // A save with nothing pending counts too: one after setInt, one after deleteKey and one more
    // make 3.
    EXPECT_EQ(prefs.saveCount(), 3);
}

}  // namespace
}  // namespace tumble
